#include "rooms/framework/puzzles/staged_pattern.h"

#include "tools/replay/solvers/solvers.h"

namespace replay {

bool solveStagedPattern(Player& player, Clip& puzzle) {
    const auto* grid = puzzle.as<rooms::StagedPattern>();
    if (!grid) return false;
    const std::vector<Clip*> cells = grid->pieces("s");
    Clip& first = firstOf(cells, puzzle);
    awaitArmed(player, first);

    for (std::size_t stage = 0; stage < grid->stages().size(); ++stage) {
        const auto done = [&] { return player.session().room().is(grid->stages()[stage]); };
        if (done()) continue;
        player.wait(rooms::StagedPattern::Pause);
        const std::vector<int> pattern = grid->pattern(stage);
        // The grid judges only after a press, so one that shows the pattern already has to be turned once
        // round.
        if (std::ranges::equal(cells, pattern, {}, &Clip::frame)) player.press(first);
        for (std::size_t i = 0; i < cells.size(); ++i) turnTo(player, *cells[i], *cells[i], pattern[i]);
        if (!done()) throw Blocked(puzzle.path() + " does not accept its pattern");
    }
    return true;
}

}  // namespace replay
