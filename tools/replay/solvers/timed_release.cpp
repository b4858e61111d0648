#include "rooms/framework/puzzles/timed_release.h"

#include "tools/replay/solvers/solvers.h"

namespace replay {

bool solveTimedRelease(Player& player, Clip& puzzle) {
    const auto* gauge = puzzle.as<rooms::TimedRelease>();
    if (!gauge) return false;

    // With every step made, it takes a miss to begin again.
    if (gauge->stepsLeft() == 0) player.press(gauge->ball());
    for (std::size_t left = gauge->stepsLeft(); left > 0; --left)
        player.hold(player.aim(gauge->ball()), [&] { return puzzle.removed() || gauge->inWindow(); });
    return true;
}

}  // namespace replay
