/*
 * Drags the handle past the hit marks in their order and then back, each way as one stroke.
 */
#include "rooms/framework/puzzles/rotary_sweep.h"

#include "tools/replay/solvers/solvers.h"

namespace replay {

void sweepPast(Player& player, const rooms::RotarySweep& disc, const std::vector<int>& marks) {
    std::vector<Point> way{player.aim(disc.handle())};
    for (const int mark : marks) way.push_back(disc.clip().child("hit", mark).bounds().centre());
    player.drag(way);
}

bool solveRotarySweep(Player& player, Clip& puzzle) {
    const auto* disc = puzzle.as<rooms::RotarySweep>();
    if (!disc) return false;
    awaitArmed(player, disc->handle());

    std::vector<int> marks;
    for (const Clip* mark : disc->pieces("hit")) marks.push_back(mark->number());
    // With marks 1, 2, 3 this goes 1, 2, 3 and the next stroke 3, 2, 1. If a sweep is already
    // counted, only the backward one is made.
    if (disc->sweeps() == 0) sweepPast(player, *disc, marks);
    sweepPast(player, *disc, {marks.rbegin(), marks.rend()});
    return true;
}

}  // namespace replay
