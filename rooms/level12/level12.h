#pragma once

#include "rooms/framework/plan.h"

// Level 12: the workshop of a fairground, a round tent full of sideshows that wait to be mended.
namespace rooms::level12 {

enum Object {
    Cards = 1,
    Poster,
    ToyCase,
    FirstWeight,
    SecondWeight,
    Battery,
    Slingshot,
    Bulb,
    ToyCar,
    Mallet,
    Dart,
    FirstDuck,
    SecondDuck,
    ThirdDuck,
    Cannonball,
    LionKey,
};

/// The cover of this room's animations, which leaves the bar free.
inline const std::string RoomCover = "panel_stop_mc";

Plan plan();

std::vector<View> views();
ClipKinds clips();
ClipKinds puzzles();

/// On the room: sets the blades of the wind machine turning.
Step runFan();

}  // namespace rooms::level12
