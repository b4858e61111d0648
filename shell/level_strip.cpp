#include "shell/level_strip.h"

#include <algorithm>
#include <array>

namespace shell {
namespace {

using namespace std::chrono_literals;
using stage::Clip;
using stage::Event;

constexpr std::array PageX{60.0, -1000.0, -2000.0, -3000.0, -4000.0, -5000.0, -6000.0, -7000.0};
constexpr int LastPage = PageX.size() - 1;
constexpr double StripY = -24.9;
constexpr std::string_view Strip = "coml.comlevel";

// The arrows are named for the way that the strip moves: `nextlevel` leads to the lower levels.
void showArrows(Clip& screen, int page) {
    screen.child("nextlevel").setVisible(page > 0);
    screen.child("prevlevel").setVisible(page < LastPage);
}

void turn(Clip& screen, int by) {
    Clip& strip = screen.child(Strip);
    const auto shown = std::find(PageX.begin(), PageX.end(), strip.position().x);
    const int page = int(shown - PageX.begin()) + by;
    if (shown == PageX.end() || page < 0 || page > LastPage) return;
    showArrows(screen, page);
    strip.tween(1000ms, {.x = PageX[page], .y = StripY});
}

}  // namespace

void setUpLevelStrip(Clip& screen, int lev, int selectCnt, std::function<void(int)> levelSelected) {
    Clip& strip = screen.child(Strip);
    // The last level chosen, or the one after the last, opens the strip on its own page.
    if (const int page = (lev - 1) / 2; lev >= 1 && lev < 2 * int(PageX.size())) {
        strip.setPosition({PageX[page], StripY});
        showArrows(screen, page);
    }
    screen.child("nextlevel").arm(Event::Press, "nextfunction", [&screen](auto&) { turn(screen, -1); });
    screen.child("prevlevel").arm(Event::Press, "prevlevelfun", [&screen](auto&) { turn(screen, +1); });

    for (int level = 1; level <= selectCnt; ++level) {
        Clip* button = strip.find("levl" + std::to_string(level));
        if (!button) continue;
        button->show(2);
        button->arm(Event::Press, "levelSelected", [=](auto&) { levelSelected(level); });
    }
}

}  // namespace shell
