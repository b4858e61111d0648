#pragma once

#include "shell/room_host.h"

namespace rooms {

/// Every room that the game has.
shell::RoomClasses classes();

}  // namespace rooms
