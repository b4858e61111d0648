// Measures speed and memory at 1920x1080 with the software renderer, over the winning routes of all levels,
// and the memory of a window over many level starts, with the renderer that the game would choose.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iostream>

#include "platform/window.h"
#include "tools/replay/route.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int Width = 1920;
constexpr int Height = 1080;
constexpr double Megabyte = 1 << 20;

void report(std::string_view name, double value) {
    std::cout << name << ' ' << std::round(value * 100) / 100 << std::endl;
}

double millisecondsOf(const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double percentile(std::vector<double> values, double share) {
    std::ranges::sort(values);
    return values.at(std::size_t(share * double(values.size() - 1)));
}

rusage usage() {
    rusage used{};
    getrusage(RUSAGE_SELF, &used);
    return used;
}

double processorSeconds() {
    return double(std::clock()) / CLOCKS_PER_SEC;
}

double residentMegabytes() {
    double size = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> size >> resident;
    return resident * double(getpagesize()) / Megabyte;
}

/// The time to decode and present one picture that fills the screen: the median over the backdrops of all the
/// built-in rooms' views.
double onePicture(replay::Kit& kit, platform::Canvas& canvas) {
    std::vector<double> times;
    for (const auto& [name, room] : kit.rooms) {
        if (stage::numberIn(name) >= shell::FirstPackage) continue;
        const stage::PackPtr pack = kit.folder.pack(name);
        for (const stage::Item& item : pack->root().items) {
            const auto* picture = std::get_if<stage::Picture>(&item.content);
            if (!picture || picture->image->height < Height || picture->image->maskEdges.size() != 1)
                continue;
            const stage::Symbol backdrop{.items = {{.content = *picture}}};
            stage::Stage stage;
            stage::Clip clip(stage, pack, {.symbol = &backdrop}, nullptr);
            clip.showAnew();
            times.push_back(millisecondsOf([&] { canvas.draw(clip); }));
        }
    }
    return percentile(times, 0.5);
}

/// From each tap that changes the view to the finished picture.
std::vector<double> viewChanges(replay::Kit& kit, platform::Canvas& canvas) {
    std::vector<double> times;
    for (const auto& [name, room] : kit.rooms) {
        kit.forgetPacks();
        replay::Route route(kit);
        route.play(replay::readRoute(ROUTES_FOLDER "/" + name + ".route"));

        // Again as bare taps, so that the search for where to tap is not timed.
        const auto view = [&] {
            return std::string(route.session().inRoom() ? route.session().room().view() : "");
        };
        for (const std::string& line : std::vector(route.player().log())) {
            const std::string before = view();
            const double time = millisecondsOf([&] {
                route.play(line);
                if (route.session().stage().takeChanged()) canvas.draw(route.session().stage().root());
            });
            if (!before.empty() && !view().empty() && view() != before) times.push_back(time);
        }
    }
    return times;
}

double growthOverLevelStarts(replay::Kit& kit, platform::Canvas& canvas) {
    replay::Route route(kit);
    route.stayInOneGame();
    const auto startLevels = [&](std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            kit.forgetPacks();
            const std::string& name = std::next(kit.rooms.begin(), long(i % kit.rooms.size()))->first;
            route.play("level " + std::to_string(stage::numberIn(name)) + "\nwait 300");
            canvas.draw(route.session().stage().root());
            route.play("click options\nwait 500\nclick levelSelectBtn");
        }
        return residentMegabytes();
    };
    const double warm = startLevels(50);
    return startLevels(50) - warm;
}

void useAWindow() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
}

/// What a window holds beyond the game: the renderer's textures and whatever the driver keeps. The figures
/// come from a process of their own, which has held nothing before.
void reportWindowMemory() {
    std::cout.flush();
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("cannot start a process for the window");
    if (child > 0) {
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error("the window's figures failed");
        return;
    }
    try {
        useAWindow();
        replay::Kit kit;
        platform::Window window(kit.folder.fonts(), Width, Height);
        replay::Route route(kit);
        route.stayInOneGame();
        const auto show = [&] {
            for (int turn = 0; turn < 3; ++turn) window.turn(route.session().stage(), {}, 0ms);
        };
        const auto startLevels = [&](std::size_t count) {
            for (std::size_t i = 0; i < count; ++i) {
                kit.forgetPacks();
                const std::string& name = std::next(kit.rooms.begin(), long(i % kit.rooms.size()))->first;
                route.play("level " + std::to_string(stage::numberIn(name)) + "\nwait 300");
                show();
                route.play("click options\nwait 500");
                show();
                route.play("click levelSelectBtn");
                show();
            }
            return residentMegabytes();
        };
        report("window_rss_first_level_mb", startLevels(1));
        const double warm = startLevels(49);
        report("window_rss_mb", warm);
        report("window_rss_growth_mb", startLevels(50) - warm);
        report("window_peak_rss_mb", double(usage().ru_maxrss) / 1024);
        std::cout.flush();
        std::_Exit(0);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        std::_Exit(1);
    }
}

void reportIdling(replay::Kit& kit) {
    useAWindow();
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    platform::Window window(kit.folder.fonts(), Width, Height);
    replay::Route route(kit);
    route.play("level 6");
    const auto run = [&](stage::Ms time) {
        for (const auto end = Clock::now() + time; Clock::now() < end;)
            window.turn(route.session().stage(), {});
    };
    run(1s);
    const long frames = window.framesDrawn();
    const double before = processorSeconds();
    const double elapsed = millisecondsOf([&] { run(10s); }) / 1000;
    report("idle_frames", double(window.framesDrawn() - frames));
    report("idle_cpu_percent", 100 * (processorSeconds() - before) / elapsed);
}

/// Lets game time pass in steps until `done`, and returns the game time that passed.
double waitFor(replay::Session& session, const std::function<bool()>& done) {
    const stage::Ms start = session.stage().now();
    while (!done()) {
        if (session.stage().now() - start > 60s) throw std::runtime_error("waited a minute in vain");
        session.wait(10ms);
    }
    return double((session.stage().now() - start).count());
}

/// The figures that the web version is measured by, for the desktop build: the time from the start to the
/// title's first picture and from choosing level 13 to its first view, each the game's own time that passes
/// plus the work done, and the 95th percentile of tap to finished picture over level 13's route.
void reportBesideWeb(replay::Kit& kit, platform::Canvas& canvas) {
    kit.forgetPacks();
    replay::Route route(kit);
    replay::Session& session = route.session();
    double waited = 0;
    double work = millisecondsOf([&] {
        waited = waitFor(session, [&] { return session.screen() == "playPage"; });
        canvas.draw(session.stage().root());
    });
    report("title_first_picture_ms", waited + work);

    route.play("press play_btn\nwait 1000");
    work = millisecondsOf([&] {
        route.play("tap 406 350");
        waited = waitFor(session, [&] { return session.inRoom(); });
        canvas.draw(session.stage().root());
    });
    report("level_first_view_ms", waited + work);

    kit.forgetPacks();
    replay::Route level13(kit);
    level13.play(replay::readRoute(ROUTES_FOLDER "/level13.route"));
    std::vector<double> taps;
    replay::Route again(kit);
    for (const std::string& line : level13.player().log()) {
        const double time = millisecondsOf([&] {
            again.play(line);
            if (again.session().stage().takeChanged()) canvas.draw(again.session().stage().root());
        });
        if (!line.starts_with("wait") && !line.starts_with("level")) taps.push_back(time);
    }
    report("level13_tap_p95_ms", percentile(taps, 0.95));
}

double packMegabytes(const replay::Kit& kit) {
    double bytes = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kit.folder.path())) {
        if (entry.path().extension() == ".pack") bytes += double(entry.file_size());
    }
    return bytes / Megabyte;
}

}  // namespace

int main(int argc, char** argv) try {
    const bool besideWeb = argc == 2 && argv[1] == std::string_view("--beside-web");
    if (!besideWeb) reportWindowMemory();
    replay::Kit kit;
    {
        platform::Canvas canvas(Width, Height, kit.folder.fonts());
        reportBesideWeb(kit, canvas);
        // The web version's benchmark asks for these alone, to set its own beside them.
        if (besideWeb) {
            report("one_picture_ms", onePicture(kit, canvas));
            return 0;
        }
        const double change = percentile(viewChanges(kit, canvas), 0.95);
        const double picture = onePicture(kit, canvas);
        report("one_picture_ms", picture);
        report("view_change_p95_ms", change);
        report("view_change_ratio", change / picture);
        report("rss_growth_mb", growthOverLevelStarts(kit, canvas));
    }
    reportIdling(kit);
    report("peak_rss_mb", double(usage().ru_maxrss) / 1024);
    report("packs_mb", packMegabytes(kit));
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
}
