#include "rooms/framework/puzzles/rotary_sweep.h"

#include <utility>

namespace rooms {
namespace {

/// The art has the handle this many degrees short of the disc's own x axis.
constexpr double HandleLag = 5;
constexpr int SweepsToOpen = 2;

}  // namespace

void RotarySweep::onBuilt() {
    clip().after(100ms,
                 [this] { handle().arm(Event::Press, "bigdragFun", [this](auto&) { bigdragFun(); }); });
}

void RotarySweep::bigdragFun() {
    clip().onScreen(Event::Move, "movebigFun", [this](auto&) { movebigFun(); });
    clip().onScreen(Event::Release, "upbigFun", [this](auto&) { upbigFun(); });
}

void RotarySweep::movebigFun() {
    const stage::Point pointer = clip().pointer();
    clip().child("big").setRotation(std::round(stage::degrees(std::atan2(pointer.y, pointer.x))) + HandleLag);

    // Only the first mark tells the two sweeps apart. From there on, either direction counts.
    const std::vector<Clip*> marks = pieces("hit");
    follow(marks, sweeps_ == 0 && rules_.gate(room()));
    follow({marks.rbegin(), marks.rend()}, sweeps_ > 0);
}

void RotarySweep::follow(const std::vector<Clip*>& sequence, bool mayBegin) {
    if (passed_ == 0 && !mayBegin) return;
    const Clip& feeler = clip().child("big.hit");
    while (passed_ < sequence.size() && feeler.overlaps(*sequence[passed_])) ++passed_;
}

void RotarySweep::upbigFun() {
    clip().offScreen(Event::Move, "movebigFun");
    clip().offScreen(Event::Release, "upbigFun");
    const bool complete = std::exchange(passed_, 0) == pieces("hit").size();
    if (complete && ++sweeps_ == SweepsToOpen) succeed(rules_.success);
}

}  // namespace rooms
