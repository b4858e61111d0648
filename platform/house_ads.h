#pragma once

#include <map>
#include <string>

#include "shell/services.h"
#include "stage/stage.h"

namespace platform {

/// Stands in for an ad network with the game's own cards. A unit identifier is the name of a card in their
/// pack.
class HouseAds final : public shell::AdClient {
public:
    HouseAds(stage::Stage& stage, stage::PackPtr cards);
    /// Lays the cards over all that is on the stage so far.
    void raise();

    void showBanner(const std::string& unit) override;
    bool ready(Kind kind) const override { return cached_.contains(kind); }
    void show(Kind kind) override;
    void cache(Kind kind, const std::string& unit) override;
    /// Closes a full-screen card, as the back key does. Says whether one was up.
    bool dismiss();
    /// The card of a unit; null if the unit is empty or the pack has no such card.
    stage::Clip* card(const std::string& unit) const;

private:
    stage::ClassTable noClasses_;
    stage::ClipPtr cards_;
    std::map<Kind, stage::Clip*> cached_;
    stage::Clip* shown_ = nullptr;
};

}  // namespace platform
