#include "rooms/level1/number_box.h"

#include "tools/replay/solvers/solvers.h"

namespace replay {

bool solveNumberBox(Player& player, Clip& puzzle) {
    const auto* lock = puzzle.as<rooms::level1::NumberBox>();
    if (!lock) return false;
    if (lock->solved()) {
        player.press(lock->box());  // Only the lid is left to work.
        return true;
    }
    // The lock judges only after a press, so the last dial is moved even if it is right already.
    turnTo(player, lock->dial(0), lock->dial(0), lock->solution().at(0));
    if (lock->solved()) return true;
    player.press(lock->dial(1));
    turnTo(player, lock->dial(1), lock->dial(1), lock->solution().at(1));
    return true;
}

}  // namespace replay
