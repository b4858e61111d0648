/*
 * Turns a disc under the dragging pointer and reads a digit off it at release. A press starts the
 * following of moves, the first move over a hole grabs that hole, and at release the hole that
 * overlaps the marker gives the digit for dial to check. The grabbed hole and the completeness
 * live in the shared memory, while the accepted count starts at zero with each new object.
 */
#include "rooms/framework/puzzles/rotary_dial.h"

#include <cmath>
#include <utility>

#include "rooms/framework/room.h"
#include "rooms/framework/steps.h"

namespace rooms {
namespace {

constexpr int Digits = 10;

}  // namespace

void RotaryDial::onBuilt() {
    if (room().is(rules_.sets)) return clip().setVisible(false);
    disc().arm(Event::Press, "dragFun", [this](auto&) {
        disc().on(Event::Move, "dragPointFun", [this](auto& move) { dragPointFun(move.position); });
    });
    clip().onScreen(Event::Release, "stopDragFun", [this](auto&) { stopDragFun(); });
}

std::optional<int> RotaryDial::firstHole(const std::function<bool(const Clip&)>& test) const {
    for (int digit = 0; digit < Digits; ++digit) {
        if (test(hole(digit))) return digit;
    }
    return std::nullopt;
}

void RotaryDial::dragPointFun(stage::Point pointer) {
    std::optional<int>& grabbed = rules_.memory->grabbed;
    if (!grabbed)
        grabbed = firstHole([pointer](const Clip& each) { return each.bounds().contains(pointer); });
    if (!grabbed) return;

    // The disc turns so that the grabbed hole, wherever the art has put it, lies under the pointer.
    const stage::Point arm = disc().parent()->pointer() - disc().position();
    const stage::Point hole = this->hole(*grabbed).position();
    // The pointer's angle is rounded to a whole degree. With the pointer at 75 degrees and the
    // hole drawn at 30, the disc is turned to 75 - 30 = 45.
    disc().setRotation(std::floor(stage::degrees(std::atan2(arm.y, arm.x)) + 0.5) -
                       stage::degrees(std::atan2(hole.y, hole.x)));
    turned_ = true;
}

void RotaryDial::stopDragFun() {
    disc().off(Event::Move, "dragPointFun");
    const bool judged = std::exchange(turned_, false) || rules_.judged == Judged::AtEveryRelease;
    if (!judged || !rules_.memory->grabbed) return;
    if (const auto digit = firstHole([this](const Clip& each) { return each.overlaps(marker()); })) {
        rules_.memory->grabbed.reset();
        dial(*digit);
    }
}

void RotaryDial::dial(int digit) {
    const std::vector<int>& code = solution();
    Clip& entry = clip().child("sc_txt");
    clip().child("s_txt").setText(std::to_string(digit));
    // One turn dials a whole run of equal digits: with the code 4, 4, 7, a single 4 is accepted
    // twice and leaves 7 to come.
    while (accepted_ < code.size() && code[accepted_] == digit) {
        entry.setText(entry.text() + std::to_string(digit));
        rules_.memory->complete = ++accepted_ == code.size();
    }
    // If the gate was shut when the code was completed, complete stays true, and a later digit
    // that is not accepted still solves the dial once the gate holds.
    if (!rules_.memory->complete || !rules_.gate(room())) return;

    disc().disarm();
    clip().offScreen(Event::Release, "stopDragFun");
    const Step putAway = [self = clip().shared_from_this()](Room&, Clip&) { self->setVisible(false); };
    succeed({.delay = rules_.delay, .advert = false, .then = {set(rules_.sets), putAway, rules_.then}});
}

}  // namespace rooms
