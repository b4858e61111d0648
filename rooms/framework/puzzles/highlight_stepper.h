#pragma once

#include "rooms/framework/puzzles/puzzle.h"

namespace rooms {

/// A glow that jumps at random among the tiles `s1`.., and a button `r1` that steps the glowing one on, until
/// they show the states in the level's data.
class HighlightStepper final : public Puzzle {
public:
    struct Rules {
        Condition gate;
        Success success;
    };

    HighlightStepper(Room& room, Clip& clip, const Rules& rules) : Puzzle(room, clip), rules_(rules) {}

    Clip& button() const { return clip().child("r1"); }
    /// Null before the first jump, and once the puzzle is solved.
    Clip* glowing() const { return glowing_; }

private:
    void onBuilt() override;
    void jump();
    void click_fun1();
    void moveGlowTo(Clip* tile);

    const Rules& rules_;
    stage::TimerId setid_ = stage::TimerId::None;
    Clip* glowing_ = nullptr;
};

}  // namespace rooms
