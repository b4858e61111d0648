#pragma once

#include "rooms/framework/plan.h"

// Level 9: a clockmaker's workshop in a brick cellar, dark until its four lamps are lit, and the store next
// to it.
namespace rooms::level9 {

enum Object {
    Envelope = 1,
    Watch,
    LeatherCase,
    Coin,
    DoorKey,
    Winder,
    Handwheel,
    Pendulum,
    Dial,
    Hands,
    FirstBell,
    SecondBell,
    ThirdBell,
    Fuses,
    Cogs,
};

Plan plan();

std::vector<View> views();
ClipKinds clips();
ClipKinds puzzles();

// Looks that a use brings about, and a view entry or a clip restores.

/// On the room: in the dark only the fuses and the fuse box can be found; once all four lamps are lit, all.
Step darkRoom();
/// On the room: the fuses that are in the fuse box.
Step showFuses();
/// On the letter clock or a picture of it: the parts that it has, and how far it has opened.
Step showLetterClock();

}  // namespace rooms::level9
