#pragma once

#include "rooms/framework/puzzles/puzzle.h"

namespace rooms {

/// Presses that must each be held for the right time. The animation `a1` runs while the pointer is down, and
/// the level's data has, step by step, the first and last frame on which to let go. Each step lights the
/// indicator `a` of its number, and a miss puts them all out.
class TimedRelease final : public Puzzle {
public:
    struct Rules {
        Condition gate;
        Success success;
    };

    TimedRelease(Room& room, Clip& clip, const Rules& rules) : Puzzle(room, clip), rules_(rules) {}

    /// From the first press on this, every press on the screen counts.
    Clip& ball() const { return animation().child("ball"); }
    std::size_t stepsLeft() const { return solution().size() / 2 - steps_; }
    /// Whether letting go now would make the next step.
    bool inWindow() const;

private:
    void onBuilt() override;
    void up_fun();
    Clip& animation() const { return clip().child("a1"); }
    Clip& indicator(std::size_t step) const { return animation().child("a", int(step)); }

    const Rules& rules_;
    std::size_t steps_ = 0;
};

}  // namespace rooms
