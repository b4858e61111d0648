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

/// A zoom hotspot. It is hidden once `done` holds, mostly that the lock it leads to is open.
Step zoomLink(std::string path, std::string view, Condition done = never());
/// A child that does a step when it is clicked.
Step button(std::string path, Step step);
/// Shows a clip's next frame.
Step advance(std::string path = {});
/// Runs a step on the room, from a clip's script.
Step onRoom(Step step);
/// Whether the view has a clip at this path, and it shows this frame.
Condition showsFrame(std::string path, int frame);

using States = std::vector<std::pair<Condition, int>>;

/// A clip that restores itself: frame 1 goes on to the last of these states that has been reached.
Frames selfRestoring(States states);
/// Frame 1 arms a use target, and then restores the clip.
Frames targetClip(std::string target, States states = {});

/// A button that sets a flag and shows the frame after its own.
struct FlagSwitch {
    int frame = 2;  ///< The frame that holds the button.
    std::string button;
    std::string sets;
    /// With the flag set, the clip goes straight on to the switched frame.
    bool restores = true;
    Step then;  ///< What else the click does. A restore does not repeat it.
};
Frames flagSwitch(const FlagSwitch& row);

/// An animation that something else plays. Its last frame stops it and does `then`, also when it is sent
/// there.
Frames animationHook(int last, Step then);

/// What an item panel shows: a click opens it for good, and marks the object as examined.
Frames examinedContent(const PanelContent& content);

}  // namespace rooms
