#include "rooms/framework/puzzles/pair_match.h"

#include "tools/replay/solvers/solvers.h"

namespace replay {

bool solvePairMatch(Player& player, Clip& puzzle) {
    const auto* board = puzzle.as<rooms::PairMatch>();
    if (!board) return false;
    const std::vector<Clip*> left = board->pieces("s");
    const std::vector<Clip*> right = board->pieces("ss");
    player.wait(Ms(0));

    // A tile that was chosen before gets its partner first; one that is matched no longer answers.
    for (const bool halfDone : {true, false}) {
        for (std::size_t i = 0; i < left.size(); ++i) {
            if ((isControl(*left[i]) != isControl(*right[i])) != halfDone) continue;
            for (const Clip* tile : {left[i], right[i]}) {
                if (isControl(*tile)) player.press(*tile);
            }
        }
    }
    return true;
}

}  // namespace replay
