#pragma once

#include "rooms/framework/puzzles/puzzle.h"

namespace rooms {

/// Loose pieces `pc1`.. and the faint slots `s1`.. of a board. A press chooses a piece, and a press on its
/// own slot places it. The level's data lists the piece of each slot.
class Jigsaw final : public Puzzle {
public:
    struct Rules {
        std::string sets;  ///< The flag that says the picture is whole.
    };

    Jigsaw(Room& room, Clip& clip, const Rules& rules) : Puzzle(room, clip), rules_(rules) {}

    Clip& pieceOf(const Clip& slot) const { return clip().child("pc", solution().at(slot.number() - 1)); }
    /// Takes every piece off the board, unless all are placed.
    void restart();

private:
    void onBuilt() override;
    void choose(const Clip* piece);
    void place(Clip& slot);
    void testCompletion();

    const Rules& rules_;
    const Clip* chosen_ = nullptr;
};

}  // namespace rooms
