/*
 * Presses each visible piece, once it is armed, and then the slot it belongs to.
 */
#include "rooms/framework/puzzles/jigsaw.h"

#include "tools/replay/solvers/solvers.h"

namespace replay {

bool solveJigsaw(Player& player, Clip& puzzle) {
    const auto* jigsaw = puzzle.as<rooms::Jigsaw>();
    if (!jigsaw) return false;
    for (const Clip* slot : jigsaw->pieces("s")) {
        const Clip& piece = jigsaw->pieceOf(*slot);
        // The slot of a hidden piece is not pressed either.
        if (!piece.visible()) continue;
        awaitArmed(player, piece);
        player.press(piece);
        player.press(*slot);
    }
    return true;
}

}  // namespace replay
