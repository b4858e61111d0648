#include "rooms/framework/puzzles/timed_release.h"

#include "rooms/framework/inventory_bar.h"

namespace rooms {

void TimedRelease::onBuilt() {
    // The screen hears a press after the ball does, so this very press starts the animation.
    ball().arm(Event::Press, "click_fun", [this](auto&) {
        clip().onScreen(Event::Press, "down_fun", [this](auto&) { animation().play(2); });
        clip().onScreen(Event::Release, "up_fun", [this](auto&) { up_fun(); });
    });
}

bool TimedRelease::inWindow() const {
    const int frame = animation().frame();
    return stepsLeft() > 0 && frame >= solution()[2 * steps_] && frame <= solution()[2 * steps_ + 1];
}

void TimedRelease::up_fun() {
    if (inWindow()) {
        indicator(++steps_).setGlow(InventoryBar::SlotGlow);
    } else {
        for (; steps_ > 0; --steps_) indicator(steps_).setGlow(std::nullopt);
    }
    animation().show(1);
    if (stepsLeft() == 0 && rules_.gate(room())) succeed(rules_.success);
}

}  // namespace rooms
