#pragma once

#include "rooms/framework/plan.h"

// Level 14: the lamp room of a lighthouse at sunset. The keeper may go down once the light is burning and its
// beam shows the channel.
namespace rooms::level14 {

/// A pickup's name ends in its object's number.
enum Object {
    Eyepiece = 1,
    Matches,
    OilCan,
    Crank,
    HatchKey,
};

Plan plan();

}  // namespace rooms::level14
