/*
 * Enters the solution between a press on the clear key and one on the enter key.
 */
#include "rooms/level4/keyboard.h"

#include "tools/replay/solvers/solvers.h"

namespace replay {

bool solveKeyboard(Player& player, Clip& puzzle) {
    const auto* keyboard = puzzle.as<rooms::level4::Keyboard>();
    if (!keyboard) return false;
    awaitArmed(player, keyboard->clearKey());
    player.press(keyboard->clearKey());
    // The order is that of solution(), and a number listed twice is pressed twice.
    for (const int number : keyboard->solution()) player.press(keyboard->key(number));
    player.press(keyboard->enterKey());
    return true;
}

}  // namespace replay
