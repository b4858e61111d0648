#pragma once

#include <memory>

#include "shell/progress.h"
#include "shell/room_host.h"
#include "shell/services.h"
#include "shell/settings.h"
#include "stage/stage.h"

namespace shell {

/// The root of the game: one clip whose frames are the outer screens.
class Main final : public stage::Behaviour, private RoomHost {
public:
    /// Puts the shell on a stage, which then owns it. Throws stage::PackError if its art cannot be had.
    static Main& start(stage::Stage& stage, const Services& services, const Settings& settings,
                       const RoomClasses& rooms);

    Main(stage::Clip& clip, Services services, Settings settings, const RoomClasses& rooms);

    /// The device's back key.
    void handleKeys();
    void onActivate();
    void onDeactivate();

    stage::Clip& clip() const { return clip_; }
    /// The running room, if there is one.
    stage::Clip* bgClip() const { return bgClip_; }
    const Progress& progress() const { return progress_; }

private:
    void onBuilt() override;
    void onFrame(int frame) override;
    const stage::ClassTable* classes() const override { return &ownClasses_; }

    // The screens
    void showTitle();
    void showLevelSelect();
    void showLevel();
    void showLevelComplete();
    void showGameEnd();
    void wire(std::string_view button, stage::Event event, stage::Action action);
    void wireLink(std::string_view button, const std::string& address);

    // The level
    void startFunc();
    void placeRoom(const std::function<stage::PackPtr()>& pack);
    void restLoader();
    void endLevel();

    // The options panel, music and advertisements
    void optionsFunc();
    void closeOptionsPanel();
    bool optionsOpen() const { return clip_.child("stopPanel").visible(); }
    void muteFunc();
    void restartTune();
    void requestAd(AdClient::Kind kind, const std::string& unit);

    // RoomHost
    void startSlot(int level) override;
    void stopSlot(int level) override { progress_.stop(level); }
    void scoreFunc(int level) override { progress_.scoreFunc(level); }
    void incFunc() override { progress_.incFunc(lev_); }
    void interAdFun() override { requestAd(AdClient::Kind::Interstitial, settings_.interstitialUnit); }
    void coverOptions(bool covered) override { clip_.child("ophide").setVisible(covered); }
    void hideOptions() override { clip_.child("options").setVisible(false); }
    void walkFun() override;
    void leaveFor(std::string_view screen) override { clip_.show(screen); }
    std::vector<int> generateRandom(int low, int high) override;

    stage::Clip& clip_;
    Services services_;
    Settings settings_;
    Progress progress_;
    stage::ClassTable ownClasses_;
    stage::ClassTable roomClasses_;

    int lev_ = 13;
    stage::Clip* bgClip_ = nullptr;
    bool pauseSoundVar_ = false;
    /// Whether the tune stops and starts with the game's focus. It does not before the title, nor on the game
    /// end.
    bool tuneFollowsFocus_ = false;
};

}  // namespace shell
