/*
 * Solves tracing puzzles by dragging from a starting clip through points taken from the level's
 * data. A PathTrace needs one drag from its ball, and other boards get one for each entry in
 * Pairs.
 */
#include "rooms/framework/puzzles/trace_drag.h"

#include "tools/replay/solvers/solvers.h"

namespace replay {
namespace {

/// A way that the level's data gives as x, y, x, y, ... in the puzzle's own coordinates.
std::vector<Point> way(const Clip& puzzle, const std::vector<int>& data) {
    std::vector<Point> points;
    // A last value without a partner is dropped: 10, 20, 30 gives only the point (10, 20).
    for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
        points.push_back(puzzle.toStage()(Point{double(data[i]), double(data[i + 1])}));
    }
    return points;
}

void dragFrom(Player& player, const Clip& start, const std::vector<Point>& through) {
    std::vector<Point> points{player.aim(start)};
    points.insert(points.end(), through.begin(), through.end());
    player.drag(points);
}

}  // namespace

bool solveTraceDrag(Player& player, Clip& puzzle) {
    if (!puzzle.as<rooms::TraceDrag>()) return false;
    // The points are turned into stage coordinates once, before the drag, so a board still moving
    // would leave them out of place.
    player.waitUntil([&] { return !puzzle.stage().schedule().tweening(); }, "the board to come to rest");

    if (const auto* path = puzzle.as<rooms::PathTrace>()) {
        dragFrom(player, puzzle.child("ball"), way(puzzle, path->solution()));
        return true;
    }
    for (const std::string_view pair : rooms::PairTrace::Pairs) {
        const std::vector<int>& data = puzzle.pack()->data(puzzle.className() + '.' + std::string(pair));
        dragFrom(player, puzzle.child(pair, 1), way(puzzle, data));
    }
    return true;
}

}  // namespace replay
