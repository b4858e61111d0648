#pragma once

#include "rooms/framework/puzzles/puzzle.h"

namespace rooms {

/// Cells `s1`.. that a press steps on by one, on which several patterns are entered in turn. The level's data
/// has the patterns end to end. Each visit starts again with the first.
class StagedPattern final : public Puzzle {
public:
    /// How long a pattern glows before its cells are blank again.
    static constexpr Ms Pause = 300ms;

    struct Rules {
        /// The first pattern counts only if this holds.
        Condition gate;
        /// The flag that each pattern sets. Only the last outlasts the visit.
        Names stages;
        Success success;
    };

    StagedPattern(Room& room, Clip& clip, const Rules& rules) : Puzzle(room, clip), rules_(rules) {}

    const Names& stages() const { return rules_.stages; }
    /// The frame of each cell at a stage, counted from 0.
    std::vector<int> pattern(std::size_t stage) const;

private:
    void onBuilt() override;
    void click_fun(Clip& cell);
    void acknowledge();

    const Rules& rules_;
};

}  // namespace rooms
