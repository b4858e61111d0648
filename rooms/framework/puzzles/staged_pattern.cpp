/*
 * Compares the cells with the patterns that are due after each press, with the stage flags as the
 * memory of how far the player has come. onBuilt() clears all flags but the last, and a match sets
 * the flag that makes the next pattern due.
 */
#include "rooms/framework/puzzles/staged_pattern.h"

#include "rooms/framework/room.h"

namespace rooms {
namespace {

constexpr int Blank = 1;

}  // namespace

std::vector<int> StagedPattern::pattern(std::size_t stage) const {
    // With 18 numbers and 2 stages a pattern has 9 cells, and stage 1 takes the numbers at 9 to
    // 17. There must be at least one stage to divide by.
    const std::size_t cells = solution().size() / stages().size();
    const auto first = solution().begin() + stage * cells;
    return {first, first + cells};
}

void StagedPattern::onBuilt() {
    clip().after(100ms, [this] {
        armPieces("s", [this](Clip& cell) { click_fun(cell); });
        for (std::size_t stage = 0; stage + 1 < stages().size(); ++stage) room().set(stages()[stage], false);
    });
}

void StagedPattern::click_fun(Clip& cell) {
    stepPiece(cell);
    for (std::size_t stage = 0; stage < stages().size(); ++stage) {
        const bool due = stage == 0 ? rules_.gate(room()) : room().is(stages()[stage - 1]);
        if (!due || !piecesShow("s", pattern(stage))) continue;
        room().set(stages()[stage]);
        if (stage + 1 < stages().size()) return acknowledge();
        disarmPieces("s");
        return succeed(rules_.success);
    }
}

void StagedPattern::acknowledge() {
    for (Clip* cell : pieces("s")) {
        if (cell->frame() == Blank) continue;
        cell->setGlow(InventoryBar::IconGlow);
        cell->after(Pause, [cell] {
            cell->setGlow(std::nullopt);
            cell->show(Blank);
        });
    }
}

}  // namespace rooms
