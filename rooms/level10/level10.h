#pragma once

#include "rooms/framework/plan.h"

// Level 10: an explorer's cabin on a ship.
namespace rooms::level10 {

enum Object {
    Logbook = 1,
    Clam,
    Chart,
    Pouch,
    Bottle,
    Helmet,
    Sketch,
    Key,
    Corkscrew,
    Chisel,
    Mallet,
    Handwheel,
    Spyglass,
};

/// The frame of the bottle, in its panel and on its icon, from which its note is out.
inline constexpr int Uncorked = 6;

Plan plan();

std::vector<View> views();
ClipKinds clips();
ClipKinds puzzles();

}  // namespace rooms::level10
