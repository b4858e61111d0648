#pragma once

#include "rooms/framework/puzzles/puzzle.h"

namespace rooms::level12 {

/// Three hollows `p1` to `p3`, each above its button `r1` to `r3`. The selected duck goes in once the hollow
/// and the button that were pressed last belong together, whichever came first.
class DuckStall final : public Puzzle {
public:
    /// The frame of a hollow that has its duck, and of the stall once all have.
    static constexpr int Filled = 2;

    struct Rules {};

    DuckStall(Room& room, Clip& clip, Rules) : Puzzle(room, clip) {}

private:
    void onFrame(int frame) override;
    void note(int& last, const Clip& pressed);
    void openIfFull();

    int st1_ = 0;  ///< The hollow pressed last.
    int st2_ = 0;  ///< The button pressed last.
};

}  // namespace rooms::level12
