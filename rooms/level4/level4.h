#pragma once

#include "rooms/framework/plan.h"

// Level 4: a high-rise office at night.
namespace rooms::level4 {

enum Object {
    Diary = 1,
    Newspaper,
    Bulb,
    Ticket,
    Batteries,
    Scissors,
    SilverKey,
    CashBox,
    Photo,
    Stamp,
    BrassKey,
    Screwdriver,
    CopperKey,
};

/// How many switches the air conditioner has.
constexpr int Switches = 6;
/// The flag that says one of them is on.
std::string switchFlag(int number);

Plan plan();

std::vector<View> views();
ClipKinds clips();
ClipKinds puzzles();

}  // namespace rooms::level4
