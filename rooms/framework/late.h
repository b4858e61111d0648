#pragma once

#include "rooms/framework/patterns.h"

// The steps and clip patterns of levels 9 to 14, whose buttons and zoom hotspots answer a click, not a press.
namespace rooms {

// The examined mark: the frame of the clip `obj<K>` in the icon of object K says how far the player has got
// with the object in its panel.

Step markExamined(int object, int frame = 2);
/// Whether the mark has reached this frame.
Condition examined(int object, int frame = 2);

// A loan: a use that `keeps` its object hides the icon, and the object holds its slot meanwhile.

Step lend(int object);
/// Shows the icon again, unless the object has left the bar for good.
Step giveBack(int object);
/// Whether the object is out on loan: the player's still, with its icon hidden.
Condition lent(int object);

/// A zoom hotspot. It is hidden once `done` holds, mostly that the lock it leads to is open.
Step zoomLink(std::string path, std::string view, Condition done = never());

/// What an item panel shows: a click opens it for good, and marks the object as examined.
Frames examinedContent(const PanelContent& content);

}  // namespace rooms
