/*
 * Fills the hollows one by one with their objects from the bar, pressing the r clip of the same
 * number after each.
 */
#include "rooms/level12/duck_stall.h"

#include "tools/replay/solvers/solvers.h"

namespace replay {

bool solveDuckStall(Player& player, Clip& puzzle) {
    const auto* stall = puzzle.as<rooms::level12::DuckStall>();
    if (!stall) return false;
    for (const Clip* hollow : stall->pieces("p")) {
        // Skipping these lets a half-done stall be finished.
        if (hollow->frame() == rooms::level12::DuckStall::Filled) continue;
        player.fetch(objectFor(player.session().room(), *hollow));
        player.press(*hollow);
        player.press(puzzle.child("r", hollow->number()));
    }
    return true;
}

}  // namespace replay
