#pragma once

#include "rooms/framework/plan.h"

// Level 2: a student's attic bedroom on a rainy afternoon.
namespace rooms::level2 {

enum Object {
    Textbook = 1,
    Matchbox,
    Net,
    Floppy,
    Hook,
    Chest,
    Candle,
    Diary,
    Pole,
    FishFood,
    Board,
    Photos,
    RoundKey,
    TriangleKey,
    SquareKey,
    Match,
    Knob,
    HookedPole,
    Papers,
};

/// How many pieces of the jigsaw lie in the bureau.
constexpr int PaperCount = 33;

Plan plan();

std::vector<View> views();
ClipKinds clips();
ClipKinds puzzles();

}  // namespace rooms::level2
