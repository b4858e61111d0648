#pragma once

#include <optional>
#include <string>

#include "tools/replay/session.h"

namespace replay {

/// Lets a hasty player loose on a level, then has a patient one finish it. If that fails, or the room breaks
/// on the way, returns a route that leads there, with the reason in its last line.
std::optional<std::string> findDeadEnd(Kit& kit, int level, unsigned seed);

}  // namespace replay
