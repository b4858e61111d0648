#pragma once

#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/curl_downloader.h"
#include "platform/files.h"
#include "platform/house_ads.h"
#include "rooms/framework/room.h"
#include "shell/main_clip.h"

namespace replay {

using stage::Clip;
using stage::Ms;
using stage::Point;

/// What sessions are made from. It reads each pack once, however many there are.
class Kit : public shell::Packs {
public:
    /// The shipped game, with its banner but without the cards that would get in the way of a route.
    Kit();

    stage::PackPtr pack(const std::string& name) override;
    void forgetPacks() { packs_.clear(); }

    platform::GameFolder folder;
    shell::Settings settings;
    shell::RoomClasses rooms;

private:
    std::map<std::string, stage::PackPtr> packs_;
};

/// The real shell on a virtual clock, with a device that only takes notes.
class Session final : private shell::RecordStore, private shell::Music, private shell::AdClient {
public:
    struct Notes {
        shell::Record record;
        /// The moments at which the record was written: one for each end step.
        std::set<Ms> saves;
        int tunesPlaying = 0;
        int interstitials = 0;  ///< Requests, whether they showed a card or only loaded one.
        std::vector<std::string> links;
        std::vector<std::string> trace;
        bool exited = false;
    };

    explicit Session(Kit& kit, shell::Record record = {});

    stage::Stage& stage() { return stage_; }
    shell::Main& main() const { return *main_; }
    const Notes& notes() const { return notes_; }
    std::string_view screen() const { return main_->clip().label(); }
    bool inRoom() const { return main_->bgClip() != nullptr; }
    /// Throws if no room is running.
    rooms::Room& room() const;

    /// Lets game time pass. A download takes none: it is over before the clock moves on.
    void wait(Ms time);

private:
    shell::Record load() override { return notes_.record; }
    void flush(const shell::Record& record) override;
    void play() override { ++notes_.tunesPlaying; }
    void stopAll() override { notes_.tunesPlaying = 0; }
    void showBanner(const std::string& unit) override { ads_.showBanner(unit); }
    bool ready(Kind kind) const override { return ads_.ready(kind); }
    void show(Kind kind) override;
    void cache(Kind kind, const std::string& unit) override;

    Notes notes_;
    std::mt19937 random_;
    platform::CurlDownloader downloader_;
    stage::Stage stage_;
    platform::HouseAds ads_;
    shell::Main* main_ = nullptr;
};

}  // namespace replay
