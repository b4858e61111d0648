/*
 * Solves a swapping puzzle from left to right, putting the right picture in each place with two
 * presses. Frames are read afresh at every step, because each swap moves a later picture.
 */
#include "rooms/framework/puzzles/tile_swap.h"

#include "tools/replay/solvers/solvers.h"

namespace replay {

bool solveTileSwap(Player& player, Clip& puzzle) {
    const auto* board = puzzle.as<rooms::TileSwap>();
    if (!board) return false;
    const std::vector<Clip*> tiles = board->tiles();
    const std::vector<int>& pictures = board->solution();
    Clip& first = firstOf(tiles, puzzle);
    awaitArmed(player, first);

    // A board judges only after a press, so one that is whole already needs one all the same.
    if (std::ranges::equal(tiles, pictures, {}, &Clip::frame)) {
        player.press(board->chosen() ? *board->chosen() : first);
        return true;
    }
    if (board->chosen()) player.press(*board->chosen());
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (tiles[i]->frame() == pictures[i]) continue;
        // The search starts at i so that settled places stay untouched, even when pictures repeat.
        // With frames 2, 3, 1 and solution 1, 2, 3, the swaps give 1, 3, 2 and then 1, 2, 3.
        const auto holder =
            std::ranges::find(tiles.begin() + std::ptrdiff_t(i), tiles.end(), pictures[i], &Clip::frame);
        if (holder == tiles.end())
            throw std::logic_error(puzzle.className() + " was not dealt all its pictures");
        player.press(*tiles[i]);
        player.press(**holder);
    }
    return true;
}

}  // namespace replay
