#pragma once

#include "rooms/framework/puzzles/puzzle.h"

namespace rooms {

/// Two rows of tiles, `s` and `ss`, to be pressed in pairs of the same number. One slip loses every pair
/// found.
class PairMatch final : public Puzzle {
public:
    struct Rules {
        Success success;
    };

    PairMatch(Room& room, Clip& clip, const Rules& rules) : Puzzle(room, clip), rules_(rules) {}

private:
    void onBuilt() override;
    void armTiles();
    void choose(Clip& tile);
    void refreshf();

    const Rules& rules_;
    Clip* first_ = nullptr;
    std::size_t count_ = 0;
};

}  // namespace rooms
