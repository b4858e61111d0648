#pragma once

#include "rooms/framework/plan.h"

// Level 3: a living room of the 1970s, in the evening.
namespace rooms::level3 {

enum Object {
    KeypadBox = 1,
    Dye,
    Book,
    Batteries,
    Wheel,
    Slide,
    Hammer,
    Scissors,
    TrianglePiece,
    SquarePiece,
    MoonPiece,
    DropPiece,
    HexagonPiece,
    CrossPiece,
    HeartKey,
    FlowerKey,
    StarKey,
    DrawerKey,
};

Plan plan();

std::vector<View> views();
ClipKinds clips();
ClipKinds puzzles();

}  // namespace rooms::level3
