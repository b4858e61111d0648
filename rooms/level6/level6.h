#pragma once

#include "rooms/framework/plan.h"

// Level 6: the hall and the bedchamber of an old manor at dusk.
namespace rooms::level6 {

enum Object {
    Casket = 1,
    Medallion,
    Crank,
    SmallKey,
    Rubies,
    Sapphires,
    Emeralds,
    DoorKey,
    WateringCan,
    Scroll,
    FirstFuse,
    SecondFuse,
    PuzzleBox,
    GreatKey,
    Map,
    SunSeal,
    MoonSeal,
    Locket,
    StarSeal,
};

Plan plan();

std::vector<View> views();
ClipKinds clips();
ClipKinds puzzles();

// Looks that both a use and a view entry bring about.

Step showGems();
Condition allGemsSet();
Step showSeals();
Condition allSealsSet();

}  // namespace rooms::level6
