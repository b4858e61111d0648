#pragma once

#include <string>
#include <utility>
#include <vector>

#include "rooms/framework/plan.h"
#include "rooms/framework/steps.h"

// The clips of a room keep no state: each is a list of frame scripts, and most follow one of these patterns.
namespace rooms {

/// The frame scripts of a linked class. Patterns add up, and scripts for the same frame run in the order
/// given.
class Frames {
public:
    Frames() = default;
    Frames(int frame, Step script) : scripts_{{frame, std::move(script)}} {}

    friend Frames operator+(Frames some, const Frames& more);
    /// This makes a Frames a ClipKind.
    std::unique_ptr<stage::Behaviour> operator()(Room& room, Clip& clip) const;

private:
    class Runner;

    std::vector<std::pair<int, Step>> scripts_;
};

inline Frames onFrame(int frame, Step script) {
    return {frame, std::move(script)};
}

/// A drawer or box: shut on frame 1, offering what it holds once open.
struct PickupHolder {
    Step shut;  ///< An opener, or a link to the view of its lock.
    int openFrame = 2;
    std::string sets;
    std::string lock;  ///< Its dials show this lock's solution.
    Names offers;
};
Frames pickupHolder(const PickupHolder& holder);

/// A second picture of a holder, which offers nothing and sets nothing.
struct DisplayCopy {
    int openFrame = 2;
    std::string lock;
    Names shows;
};
Frames displayCopy(const DisplayCopy& copy);

/// What an item panel shows. Once opened it stays open, and its object's icon shows so.
struct PanelContent {
    std::string opener;
    int object;
    std::string sets;
    Names offers;
};
Frames panelContent(const PanelContent& content);

/// A frame that sets a flag, however the clip gets there.
Frames flagFrame(int frame, std::string flag);

/// A way into a view from a clip's first frame.
Frames viewLink(std::string child, std::string view);

/// Each frame from `first` on shows the next after a delay, up to `last`.
Frames steppedRun(int first, int last, Ms step);

/// A stepped run under the room's cover.
struct SteppedAnimation {
    int first = 2;
    int last;
    Ms step = 400ms;
    /// What the last frame does. A view entry may send the clip straight there, so it must be safe to repeat.
    Step then;
    /// The cover stays up, for the view or the run that this one leads to.
    bool leavesCover = false;
    std::string cover;  ///< Empty: the form's own.
};
Frames steppedAnimation(const SteppedAnimation& animation);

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

}  // namespace rooms
