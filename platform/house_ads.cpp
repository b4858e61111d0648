/*
 * Shows cards from one clip, built at the start but put on the stage only by `raise`. A
 * full-screen card goes from `cache` to `show` to `dismiss`.
 */
#include "platform/house_ads.h"

namespace platform {

HouseAds::HouseAds(stage::Stage& stage, stage::PackPtr cards)
    : cards_(stage.build(std::move(cards), noClasses_, "ads")) {}

void HouseAds::raise() {
    cards_->stage().root().add(cards_);
}

stage::Clip* HouseAds::card(const std::string& unit) const {
    return unit.empty() ? nullptr : cards_->find(unit);
}

void HouseAds::showBanner(const std::string& unit) {
    if (stage::Clip* banner = card(unit)) banner->setVisible(true);
}

void HouseAds::cache(Kind kind, const std::string& unit) {
    if (stage::Clip* loaded = card(unit)) cached_[kind] = loaded;
}

void HouseAds::show(Kind kind) {
    // Taken out of the cache, so `ready` is false until the kind is cached again.
    const auto entry = cached_.extract(kind);
    if (!entry) return;
    shown_ = entry.mapped();
    shown_->setVisible(true);
    if (shown_->frameCount() > 1) shown_->play(2);
    shown_->arm(stage::Event::Click, "close", [this](auto&) { dismiss(); });
}

bool HouseAds::dismiss() {
    if (!shown_) return false;
    // Back to frame 1, so the next `show` starts afresh.
    shown_->show(1);
    shown_->setVisible(false);
    shown_ = nullptr;
    return true;
}

}  // namespace platform
