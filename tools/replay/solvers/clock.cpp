/*
 * Turns each dial to its entry in the solution, then waits until the gauges' needles stop.
 */
#include "rooms/level6/clock.h"

#include "tools/replay/solvers/solvers.h"

namespace replay {

bool solveClock(Player& player, Clip& puzzle) {
    const auto* clock = puzzle.as<rooms::level6::Clock>();
    if (!clock) return false;
    for (Clip* dial : clock->pieces("a"))
        turnTo(player, *dial, *dial, clock->solution().at(dial->number() - 1));

    const auto atRest = [](Clip* gauge) {
        return gauge->removed() || !gauge->child("needle", gauge->number()).playing();
    };
    player.waitUntil([&] { return std::ranges::all_of(clock->pieces("g"), atRest); }, "the needles to stop");
    return true;
}

}  // namespace replay
