/*
 * Joins the game to its platform and runs it until the window closes. `main` reads the arguments
 * and hands over to `play`, which makes the platform objects, lends them to the shell as
 * `Services`, and then loops: a turn of the window, then a poll of the downloader. The services
 * refer to locals of `play`, so they are of use only while it runs.
 */
#include <iostream>
#include <random>

#include "platform/curl_downloader.h"
#include "platform/digest.h"
#include "platform/files.h"
#include "platform/house_ads.h"
#include "platform/record_file.h"
#include "platform/sdl_music.h"
#include "platform/window.h"
#include "platform/zip_archive.h"
#include "rooms/rooms.h"
#include "shell/main_clip.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* Usage =
    "usage: quillmoor [--settings FILE]\n"
    "\n"
    "  --settings FILE  read the settings from FILE instead of the shipped settings.json\n"
    "  --help           show this text\n"
    "  --version        show the version\n";

void trace(std::string_view line) {
    std::cerr << "quillmoor: " << line << '\n';
}

/// The packs beside the program, read when they are asked for.
class FolderPacks final : public shell::Packs {
public:
    explicit FolderPacks(const platform::GameFolder& folder) : folder_(folder) {}
    stage::PackPtr pack(const std::string& name) override { return folder_.pack(name); }

private:
    // Only a reference, so the folder must outlive this object.
    const platform::GameFolder& folder_;
};

void play(const std::optional<std::filesystem::path>& settingsFile) {
    const auto folder = platform::GameFolder::ofThisProgram();
    // Read before the window is made, so that a faulty settings file ends the program without one.
    const shell::Settings settings = folder.settings(settingsFile);

    stage::Stage stage;
    platform::HouseAds ads(stage, folder.pack("ads"));
    platform::Window window(folder.font());
    const auto dataFolder = platform::userDataFolder();
    if (!dataFolder) trace("the system gives no folder for progress, so it is kept in the current folder");
    platform::RecordFile record(dataFolder.value_or("."), trace);
    platform::SdlMusic music(folder.tune(), trace);
    platform::CurlDownloader downloader;
    FolderPacks packs(folder);

    // `random` divides a 32-bit number by 2^32, which gives 0 up to but not including 1: at most
    // 4294967295 / 4294967296.
    const shell::Services services{
        .record = record,
        .music = music,
        .ads = ads,
        .downloader = downloader,
        .packs = packs,
        .packages = {.unpack = platform::unzip, .sha256 = platform::sha256},
        .openLink =
            [](const std::string& address) {
                if (!platform::openInBrowser(address)) trace("cannot open " + address);
            },
        .exit = [&] { window.close(); },
        .random = [engine = std::mt19937(std::random_device()())]() mutable { return engine() / 0x1p32; },
        .trace = trace,
    };
    shell::Main& main = shell::Main::start(stage, services, settings, rooms::classes());
    // Only after the game has started, since the cards go above what is on the stage by then.
    ads.raise();

    // The back key closes an advertisement before anything else.
    const auto back = [&] {
        if (!ads.dismiss()) main.handleKeys();
    };
    const platform::Window::Notices notices{.backKey = back,
                                            .foreground = [&] { main.onActivate(); },
                                            .background = [&] { main.onDeactivate(); }};
    while (window.open()) {
        try {
            // The end of a transfer is noticed only by the poll that follows, so the turn is given
            // 5 ms while one is under way.
            window.turn(stage, notices, downloader.busy() ? std::optional(5ms) : std::nullopt);
            downloader.poll();
        } catch (const stage::ArtError& error) {
            // One step of a faulty room is lost; the player can still leave by the options panel.
            trace(error.what());
        }
    }
}

}  // namespace

// The try block spans the whole function, so the objects of `play` are already destroyed when an
// error is reported. The exit code is 0 after a game or an answered option, 1 after an exception
// and 2 after wrong arguments.
int main(int argc, char** argv) try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // An option must stand alone: `--settings` without a file, or `--help` with anything after it,
    // ends at the usage text.
    if (args.empty()) {
        play(std::nullopt);
    } else if (args.size() == 2 && args[0] == "--settings") {
        play(args[1]);
    } else if (args.size() == 1 && args[0] == "--version") {
        std::cout << "Quillmoor " << QUILLMOOR_VERSION << '\n';
    } else if (args.size() == 1 && args[0] == "--help") {
        std::cout << Usage;
    } else {
        std::cerr << Usage;
        return 2;
    }
} catch (const std::exception& error) {
    trace(error.what());
    return 1;
}
