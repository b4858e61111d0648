/*
 * Fills each open socket by pressing its s clip, fetching the matching object and pressing the
 * socket.
 */
#include "rooms/framework/puzzles/socket_fill.h"

#include "tools/replay/solvers/solvers.h"

namespace replay {

bool solveSocketFill(Player& player, Clip& puzzle) {
    const auto* board = puzzle.as<rooms::SocketFill>();
    if (!board) return false;
    for (const Clip* socket : board->pieces("ss")) {
        // The filled state is read from the w clip of the same number, not from the socket.
        if (puzzle.child("w", socket->number()).frame() == rooms::SocketFill::Filled) continue;
        awaitArmed(player, *socket);
        player.press(puzzle.child("s", socket->number()));
        player.fetch(objectFor(player.session().room(), *socket));
        player.press(*socket);
    }
    return true;
}

}  // namespace replay
