#include "rooms/framework/puzzles/combination_lock.h"

#include "tools/replay/solvers/solvers.h"

namespace replay {

bool solveCombinationLock(Player& player, Clip& puzzle) {
    const auto* lock = puzzle.as<rooms::CombinationLock>();
    if (!lock) return false;
    const std::vector<Clip*> buttons = lock->pieces(lock->buttons());
    const std::vector<Clip*> dials = lock->pieces(lock->dials());
    Clip& first = firstOf(buttons, puzzle);
    awaitArmed(player, first);

    // A lock judges only after a press, so one that shows its combination already has to be turned once
    // round.
    if (std::ranges::equal(dials, lock->solution(), {}, &Clip::frame)) player.press(first);
    for (std::size_t i = 0; i < dials.size(); ++i)
        turnTo(player, *buttons.at(i), *dials[i], lock->solution().at(i));
    return true;
}

}  // namespace replay
