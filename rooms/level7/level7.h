#pragma once

#include "rooms/framework/plan.h"

// Level 7: a mountain lodge by firelight, with its den and its cold store.
namespace rooms::level7 {

enum Object {
    Knapsack = 1,
    FirstFireKey,
    Beetle,
    Sketch,
    Winder,
    Matches,
    Scissors,
    FirstAntlerKey,
    Logbook,
    Berries,
    SecondAntlerKey,
    Pulley,
    SilverBalls,
    SecondFireKey,
    Tongs,
    HotStone,
    KeyTin,
    Bellows,
    PadlockKeys,
};

Plan plan();

std::vector<View> views();
ClipKinds clips();
ClipKinds puzzles();

// Looks and states that uses, clips and view entries share.

Step showBerries();
Condition allBerriesSet();
Step showBalls();
Condition allBallsSet();
Condition bothFireKeysTurned();
Condition allPadlocksOpen();
/// The aerial and the barometer show in their own rooms, and through those rooms' doors.
Step restoreAerial();
Step restoreBarometer();

}  // namespace rooms::level7
