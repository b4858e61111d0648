/*
 * Runs the shell without a real device: the session itself serves as record store, music and ad
 * client, and keeps notes of what it is told. The kit supplies settings, room classes and packs,
 * and can serve many sessions. wait() finishes downloads and then moves the game's clock.
 */
#include "tools/replay/session.h"

#include <thread>

#include "platform/digest.h"
#include "platform/zip_archive.h"
#include "rooms/rooms.h"

namespace replay {

using namespace std::chrono_literals;

Kit::Kit()
    : folder(platform::GameFolder::ofThisProgram()), settings(folder.settings()), rooms(rooms::classes()) {
    settings.interstitialUnit.clear();
    settings.videoUnit.clear();
}

stage::PackPtr Kit::pack(const std::string& name) {
    // A new name gets an empty slot that is filled through the reference, so later calls find the
    // pack there.
    stage::PackPtr& pack = packs_[name];
    if (!pack) pack = folder.pack(name);
    return pack;
}

// The callbacks hold this, so the session must stay in place while the shell uses them. The random
// source keeps its default seed, and its 32-bit values divided by 2^32 run from 0 to just below 1.
Session::Session(Kit& kit, shell::Record record)
    : notes_{.record = std::move(record)}, ads_(stage_, kit.pack("ads")) {
    const shell::Services services{
        .record = *this,
        .music = *this,
        .ads = *this,
        .downloader = downloader_,
        .packs = kit,
        .packages = {.unpack = platform::unzip, .sha256 = platform::sha256},
        .openLink = [this](const std::string& address) { notes_.links.push_back(address); },
        .exit = [this] { notes_.exited = true; },
        .random = [this] { return double(random_()) / 0x1p32; },
        .trace = [this](std::string_view line) { notes_.trace.emplace_back(line); },
    };
    main_ = &shell::Main::start(stage_, services, kit.settings, kit.rooms);
    ads_.raise();
}

rooms::Room& Session::room() const {
    if (!inRoom())
        throw std::runtime_error("no room is running on the screen '" + std::string(screen()) + "'");
    return *main_->bgClip()->as<rooms::Room>();
}

void Session::wait(Ms time) {
    // A download that starts during advance() is finished only by the next call.
    for (; downloader_.busy(); std::this_thread::yield()) downloader_.poll();
    stage_.advance(time);
}

void Session::flush(const shell::Record& record) {
    notes_.record = record;
    // Several writes at one moment leave a single entry.
    notes_.saves.insert(stage_.now());
}

void Session::show(Kind kind) {
    notes_.interstitials += kind == Kind::Interstitial;
    ads_.show(kind);
}

void Session::cache(Kind kind, const std::string& unit) {
    notes_.interstitials += kind == Kind::Interstitial;
    ads_.cache(kind, unit);
}

}  // namespace replay
