#pragma once

#include "rooms/framework/plan.h"

// Level 1: a naturalist's sitting room on a sunny morning.
namespace rooms::level1 {

enum Object {
    FishFood = 1,
    HeartKey,
    Ammonite,
    SewingCase,
    Scissors,
    Starfish,
    Sketch,
    Bait,
    Seeds,
    GlassEye,
    BeeKey,
    FlowerBeetle,
    JarBeetle,
    NestBeetle,
    PineCone,
    AcornKey,
    Battery,
    Matches,
    ButterflyKey,
};

Plan plan();

std::vector<View> views();
ClipKinds clips();

/// Keeps the player in the view until something there is finished or shut again. Any cover comes down.
Step holdPlayer();

}  // namespace rooms::level1
