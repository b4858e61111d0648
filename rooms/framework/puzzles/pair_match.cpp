#include "rooms/framework/puzzles/pair_match.h"

#include <utility>

namespace rooms {
namespace {

constexpr int Free = 1;
constexpr int Chosen = 3;
constexpr std::string_view Rows[] = {"s", "ss"};

}  // namespace

void PairMatch::onBuilt() {
    clip().after(0ms, [this] { armTiles(); });
}

void PairMatch::armTiles() {
    for (const std::string_view row : Rows) armPieces(row, [this](Clip& tile) { choose(tile); });
}

void PairMatch::choose(Clip& tile) {
    tile.show(Chosen);
    tile.disarm();
    if (!first_) {
        first_ = &tile;
    } else if (std::exchange(first_, nullptr)->number() != tile.number()) {
        // Two tiles of one row never have the same number.
        refreshf();
    } else if (++count_ == pieces(Rows[0]).size()) {
        succeed(rules_.success);
    }
}

void PairMatch::refreshf() {
    count_ = 0;
    armTiles();
    // The wrong pair shows for a moment. A tile chosen meanwhile no longer answers, and stays as it is.
    clip().after(400ms, [this] {
        for (const std::string_view row : Rows) {
            for (Clip* tile : pieces(row)) {
                if (tile->listens(Event::Press)) tile->show(Free);
            }
        }
    });
}

}  // namespace rooms
