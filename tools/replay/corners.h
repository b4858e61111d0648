#pragma once

#include <string>
#include <vector>

#include "tools/replay/session.h"

namespace replay {

/// Where the banner lies, over the bottom of the room. Nothing to tap or read may lie under it.
inline constexpr stage::Rect BannerStrip{276, 630, 1004, 720};

/// A line for each thing in the room's view as it now is that a player could tap or read, but that lies under
/// the banner strip or under the back button: a text that code sets, or a control that a fifth of is there.
/// Things on the move are left alone: they pass under anything.
std::vector<std::string> coveredThings(Session& session);

}  // namespace replay
