#pragma once

#include "rooms/framework/plan.h"

// Level 11: a tea house of paper screens and red lacquer.
namespace rooms::level11 {

enum Object {
    Fan = 1,
    Album,
    Case,
    Parcel,
    Spyglass,
    Brush,
    Key,
    MillHandle,
    Scissors,
    Beater,
    Matches,
    WaterJug,
    TeaBowl,
    Carp,
    Crane,
    Pagoda,
};

/// The frame on which a petal of the lotus lies open.
constexpr int PetalOpen = 20;

Plan plan();

std::vector<View> views();
ClipKinds clips();
ClipKinds puzzles();

/// All three paintings in the cabinet's windows are whole.
Condition paintingsWhole();

}  // namespace rooms::level11
