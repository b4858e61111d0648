/*
 * Reads the command line and either plays one route from a file or searches a level for dead ends
 * over a range of seeds. Playing can also write pictures and bare taps, and its findings go to the
 * error stream. The search shares the seeds among threads and prints the failing route to standard
 * output. The exit status is 0 for success, 1 for a failure and 2 for a wrong command line.
 */
#include <SDL_image.h>

#include <atomic>
#include <fstream>
#include <future>
#include <iomanip>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

#include "platform/renderer.h"
#include "tools/replay/dead_ends.h"
#include "tools/replay/route.h"

namespace {

using namespace replay;
using Options = std::map<std::string, std::string>;

constexpr const char* Usage =
    "usage: quillmoor-replay FILE [--shots DIR] [--last PNG]   play a route\n"
    "       quillmoor-replay FILE --taps OUT                   write a route out as bare taps and waits\n"
    "       quillmoor-replay FILE --views DIR                  play a route, then picture every view as it "
    "then is\n"
    "       quillmoor-replay --hasty LEVEL --seeds N [--from FIRST]   look for dead ends\n";

/// Takes pictures with the game's own renderer, a pixel to a stage unit.
class Camera {
public:
    explicit Camera(const Kit& kit) : canvas_(int(stage::Width), int(stage::Height), kit.folder.fonts()) {}

    void shoot(Session& session, const std::filesystem::path& file) {
        // A bare file name has an empty parent path, and so no folder to create.
        if (file.has_parent_path()) create_directories(file.parent_path());
        if (IMG_SavePNG(&canvas_.draw(session.stage().root()), file.c_str()) != 0) {
            throw std::runtime_error("cannot write " + file.string() + ": " + SDL_GetError());
        }
    }

private:
    platform::Canvas canvas_;
};

/// For the artist, not for proof: this moves the room by hand, and only to the views that have a picture.
void shootViews(Session& session, Camera& camera, const std::filesystem::path& folder) {
    const auto isPicture = [](const Clip::Layer& layer) {
        return !layer.child && !layer.item->frames.spans.empty();
    };
    rooms::Room& room = session.room();
    for (const rooms::View& view : room.plan().views) {
        try {
            room.goTo(view.label);
        } catch (const stage::ArtError& error) {
            // An art error in a view without a picture is dropped. One with a picture is reported
            // and still shot as far as it got.
            if (std::ranges::any_of(room.clip().layers(), isPicture)) std::cerr << error.what() << '\n';
        }
        if (std::ranges::any_of(room.clip().layers(), isPicture))
            camera.shoot(session, folder / (view.label + ".png"));
    }
}

int playRoute(const Options& options) {
    Kit kit;
    Camera camera(kit);
    Route route(kit);
    route.measureTargets();
    route.checkCorners();
    Route::Observer observer;
    if (options.contains("--shots")) {
        observer = [&](int line, const std::string&) {
            std::ostringstream name;
            name << std::setw(3) << std::setfill('0') << line << ".png";
            camera.shoot(route.session(), std::filesystem::path(options.at("--shots")) / name.str());
        };
    }

    int status = 0;
    try {
        route.play(readRoute(options.at("")), observer);
    } catch (const std::exception& error) {
        // The error is held as a status instead of ending the run, so the reports, the taps and
        // the last picture still come out for a route that failed.
        std::cerr << options.at("") << ": " << error.what() << '\n';
        status = 1;
    }
    // These reports do not change the exit status.
    for (const std::string& report : route.player().tooSmall()) std::cerr << "too small: " << report << '\n';
    for (const auto& [report, line] : route.covered())
        std::cerr << "covered after line " << line << ": " << report << '\n';
    if (options.contains("--taps")) {
        std::ofstream taps(options.at("--taps"));
        for (const std::string& line : route.player().log()) taps << line << '\n';
    }
    // Must come before the views, which move the room away from where the route ended.
    if (options.contains("--last")) camera.shoot(route.session(), options.at("--last"));
    if (options.contains("--views")) shootViews(route.session(), camera, options.at("--views"));
    return status;
}

int searchDeadEnds(int level, unsigned first, unsigned count) {
    std::atomic_uint next = first;
    std::mutex mutex;
    std::map<unsigned, std::string> failures;
    const auto search = [&] {
        // Each worker has a kit of its own and uses it for all its seeds.
        Kit kit;
        // The shared counter hands each seed to one worker. With first 1 and count 100 the seeds
        // are 1 to 100.
        for (unsigned seed = next++; seed < first + count; seed = next++) {
            if (std::optional<std::string> route = findDeadEnd(kit, level, seed)) {
                const std::scoped_lock lock(mutex);
                failures[seed] = std::move(*route);
                // Moves the counter past the end, so no worker starts another seed. Those under
                // way run on and may add failures, hence the map.
                return void(next = first + count);
            }
        }
    };
    // Declared ahead of the workers, so it exists before the first thread starts and is destroyed
    // after the last has finished.
    const platform::CurlDownloader keepsCurlStarted;
    // Half the hardware threads, but at least one, since the count may be reported as 0.
    std::vector<std::future<void>> workers(std::max(1U, std::thread::hardware_concurrency() / 2));
    for (auto& worker : workers) worker = std::async(std::launch::async, search);
    // Passes on an exception that a worker threw.
    for (auto& worker : workers) worker.get();

    if (!failures.empty()) {
        // The map is sorted, so this is the lowest seed among the failures found.
        std::cout << failures.begin()->second;
        return 1;
    }
    std::cout << "# level " << level << ": no dead end in " << count << " seeds\n";
    return 0;
}

/// The route's file is under the empty name. Nothing if an option is unknown, given twice or left without its
/// value.
std::optional<Options> parse(std::span<char*> args) {
    const std::set<std::string> known{"--shots", "--last",  "--views", "--taps",
                                      "--hasty", "--seeds", "--from"};
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // An argument with a dash takes the next one as its value, and any other is the file. So
        // "a.txt --last b.png" gives a.txt under the empty name and b.png under --last. A second
        // file counts as given twice.
        const std::string name = args[i][0] == '-' ? args[i++] : "";
        if (i == args.size() || (!name.empty() && !known.contains(name)) ||
            !options.emplace(name, args[i]).second) {
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) try {
    // A command line that does not parse becomes an empty set of options, which falls through to
    // the usage text.
    Options options = parse({argv + 1, argv + argc}).value_or(Options{});
    if (options.contains("--hasty") && options.contains("--seeds") && std::stoi(options["--seeds"]) > 0) {
        // Has no effect if --from was given, since emplace keeps an existing entry.
        options.emplace("--from", "1");
        return searchDeadEnds(std::stoi(options["--hasty"]), std::stoi(options["--from"]),
                              std::stoi(options["--seeds"]));
    }
    if (options.contains("")) return playRoute(options);
    std::cerr << Usage;
    return 2;
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
}
