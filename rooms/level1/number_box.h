#pragma once

#include <array>

#include "rooms/framework/puzzles/puzzle.h"

namespace rooms::level1 {

/// Two dials on the front of the box `obox1_mc`. A press on a dial goes on to the box, so the press that
/// solves the lock lifts the lid too; from then on each press lifts or shuts it.
class NumberBox final : public Puzzle {
public:
    static constexpr int Dials = 2;

    struct Rules {
        Condition gate;
        std::string sets;
    };

    NumberBox(Room& room, Clip& clip, const Rules& rules) : Puzzle(room, clip), rules_(rules) {}

    Clip& box() const { return clip().child("obox1_mc"); }
    /// Counted from 0.
    Clip& dial(int index) const { return box().child(numbered("obox", index + 2) + "_mc"); }
    bool solved() const;
    void showSolution();

private:
    void onBuilt() override;
    void oboxfun(int index);
    void oboxopen();

    const Rules& rules_;
    /// The frame to which presses have brought each dial. A solved box that is shut shows its solution
    /// instead.
    std::array<int, Dials> counts_{1, 1};
};

/// On the box inside a NumberBox: shows the solution, if it has been found.
Step showFoundNumbers();

}  // namespace rooms::level1
