#pragma once

#include "rooms/framework/plan.h"

// Level 8: a young stargazer's attic bedroom, seen as three walls.
namespace rooms::level8 {

enum Object {
    Scissors = 1,
    Saturn,
    Jupiter,
    Earth,
    EightPointStar,
    BiscuitTin,
    WindowHandle,
    DiaryKey,
    Diary,
    FivePointStar,
    Duster,
    Observatory,
    SixPointStar,
    Fuse,
    Screwdriver,
    Cup,
    CrystalSalts,
    ShootingStar,
    RocketCabin,
    NoseCone,
    LaunchPad,
    Rocket,
    Hammer = 24,  // There is no object 23.
    PiggyBank,
    FourPointStar,
    DoorKey,
};

Plan plan();

std::vector<View> views();
ClipKinds clips();

Condition allPlanetsSet();
Condition allStarsSet();

}  // namespace rooms::level8
