#include "rooms/framework/puzzles/highlight_stepper.h"

#include "tools/replay/solvers/solvers.h"

namespace replay {

bool solveHighlightStepper(Player& player, Clip& puzzle) {
    const auto* board = puzzle.as<rooms::HighlightStepper>();
    if (!board) return false;
    awaitArmed(player, board->button());
    const auto target = [board](const Clip* tile) { return board->solution().at(tile->number() - 1); };
    const auto wrong = [&](const Clip* tile) { return tile->frame() != target(tile); };

    // A board judges only after a press, so one that is right already has a tile turned once round.
    if (std::ranges::none_of(board->pieces("s"), wrong)) player.press(board->button());
    while (std::ranges::any_of(board->pieces("s"), wrong)) {
        player.waitUntil([&] { return puzzle.removed() || wrong(board->glowing()); }, "a wrong tile to glow");
        turnTo(player, board->button(), *board->glowing(), target(board->glowing()));
    }
    return true;
}

}  // namespace replay
