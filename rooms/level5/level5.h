#pragma once

#include "rooms/framework/plan.h"

// Level 5: a bright tiled bathroom by the sea, with a dressing nook.
namespace rooms::level5 {

enum Object {
    Duster = 1,
    Screwdriver,
    Plunger,
    Soap,
    Crank,
    ShellPull,
    HeartKey,
    FlowerKey,
    DropKey,
    CabinetKey,
    Medal,
};

// The hatch beside the door: a slide that a cog drives and a bolt blocks, and behind it a screwed-down lid.
inline const std::string Bolt = "path1.path2.lock1.lock2";
inline const std::string Slide = "path1.path2.lock1.s_mc";
inline const std::string Cog = "path1.path2.path3";

Plan plan();

std::vector<View> views();
ClipKinds clips();
ClipKinds puzzles();

}  // namespace rooms::level5
