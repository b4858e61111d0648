#pragma once

#include "rooms/framework/puzzles/puzzle.h"

namespace rooms::level6 {

/// Three dials, `a1` to `a3`, each judged when its needle ends a sweep: a right one locks, a wrong one falls
/// back.
class Clock final : public Puzzle {
public:
    struct Rules {};

    Clock(Room& room, Clip& clip, Rules) : Puzzle(room, clip) {}

private:
    void onFrame(int frame) override;
};

/// The needle that judges a dial of the clock.
ClipKind needle(int dial);

/// On the clock or a picture of it: sets the needles sweeping, but shows the dials that have locked at rest.
Step runNeedles();
/// Stops the needles as back leaves the clock.
Step stopNeedles();

}  // namespace rooms::level6
