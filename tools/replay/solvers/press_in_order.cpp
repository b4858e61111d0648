#include "rooms/framework/puzzles/press_in_order.h"

#include "tools/replay/solvers/solvers.h"

namespace replay {

bool solvePressInOrder(Player& player, Clip& puzzle) {
    const auto* board = puzzle.as<rooms::PressInOrder>();
    if (!board) return false;
    const auto& rounds = board->rounds();

    // The rounds before the last one that is open are done.
    std::size_t round = rounds.size() - 1;
    while (round > 0 && !rounds[round].open(puzzle)) --round;

    for (; round < rounds.size(); ++round) {
        const std::vector<Clip*> buttons = board->pieces(rounds[round].buttons);
        const std::vector<int>& order = board->order(round);
        player.waitUntil([&] { return puzzle.removed() || rounds[round].open(puzzle); }, "the next round");
        awaitArmed(player, firstOf(buttons, puzzle));

        // A round that is complete takes a slip to begin again.
        if (board->steps(round) == order.size()) player.press(firstOf(buttons, puzzle));
        for (std::size_t step = board->steps(round); step < order.size(); ++step)
            player.press(*buttons.at(order[step] - 1));
    }
    return true;
}

}  // namespace replay
