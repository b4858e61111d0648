/*
 * Builds the table through which the shell turns the class name in a level's pack into the
 * behaviour that runs its room, with one entry for each of the fourteen level plans.
 */
#include "rooms/rooms.h"

#include "rooms/framework/room.h"
#include "rooms/level1/level1.h"
#include "rooms/level10/level10.h"
#include "rooms/level11/level11.h"
#include "rooms/level12/level12.h"
#include "rooms/level13/level13.h"
#include "rooms/level14/level14.h"
#include "rooms/level2/level2.h"
#include "rooms/level3/level3.h"
#include "rooms/level4/level4.h"
#include "rooms/level5/level5.h"
#include "rooms/level6/level6.h"
#include "rooms/level7/level7.h"
#include "rooms/level8/level8.h"
#include "rooms/level9/level9.h"

namespace rooms {

// A key must match, letter for letter, the name under which the level's pack links its room.
// Main's constructor wraps each entry to bind itself as the host.
shell::RoomClasses classes() {
    return {
        {"level1", roomClass(level1::plan)},   {"level2", roomClass(level2::plan)},
        {"level3", roomClass(level3::plan)},   {"level4", roomClass(level4::plan)},
        {"level5", roomClass(level5::plan)},   {"level6", roomClass(level6::plan)},
        {"level7", roomClass(level7::plan)},   {"level8", roomClass(level8::plan)},
        {"level9", roomClass(level9::plan)},   {"level10", roomClass(level10::plan)},
        {"level11", roomClass(level11::plan)}, {"level12", roomClass(level12::plan)},
        {"level13", roomClass(level13::plan)}, {"level14", roomClass(level14::plan)},
    };
}

}  // namespace rooms
