#include "rooms/level12/lamp_shy.h"

#include "tools/replay/solvers/solvers.h"

namespace replay {

using namespace std::chrono_literals;

bool solveLampShy(Player& player, Clip& puzzle) {
    const auto* shy = puzzle.as<rooms::level12::LampShy>();
    if (!shy) return false;
    const Clip& slingshot = puzzle.child("s1");
    for (const bool lit : {false, true}) {
        player.waitUntil([&] { return puzzle.removed() || !isControl(slingshot) || shy->targetLit() == lit; },
                         "the target's lamp");
    }
    // A throw lasts one round of the lamps, so it is made in the middle of the target's turn.
    awaitArmed(player, slingshot);
    player.wait(150ms);
    player.press(slingshot);
    return true;
}

}  // namespace replay
