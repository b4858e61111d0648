#pragma once

#include "rooms/framework/plan.h"

// Level 13: a greenhouse on a summer morning, with ivy grown over its door. Many players start here, so it
// is short, and nothing in it can go wrong.
namespace rooms::level13 {

enum Object {
    EmptyCan = 1,
    TapWheel,
    FullCan,
    Shears,
    GardenKey,
};

Plan plan();

}  // namespace rooms::level13
