/*
 * Builds the scripts that clips run on reaching given frames. A Frames value is a list of frame
 * and step pairs; `+` joins two lists, and calling the value for a clip makes a Runner that goes
 * through the list at each frame. Scripts for the same frame therefore run in the order in which
 * they were joined, which matters where one of them moves the clip.
 */
#include "rooms/framework/patterns.h"

namespace rooms {
namespace {

Step setIfNamed(const std::string& flag) {
    return flag.empty() ? Step{} : set(flag);
}

Step dialsOf(const std::string& lock) {
    return lock.empty() ? Step{} : showSolved(lock);
}

}  // namespace

/// The scripts belong to the room's plan, which outlasts every clip that can still run.
class Frames::Runner final : public stage::Behaviour {
public:
    // Keeps a reference to the scripts, not a copy, so a Runner must not be made from a temporary
    // Frames.
    Runner(const Frames& frames, Room& room, Clip& clip) : frames_(frames), room_(room), clip_(clip) {}

    void onFrame(int frame) override {
        for (const auto& [at, script] : frames_.scripts_) {
            // One script may move the clip on, and the rest were written for the frame that it has left.
            if (at == frame && clip_.frame() == frame) script(room_, clip_);
        }
    }

private:
    const Frames& frames_;
    Room& room_;
    Clip& clip_;
};

Frames operator+(Frames some, const Frames& more) {
    some.scripts_.insert(some.scripts_.end(), more.scripts_.begin(), more.scripts_.end());
    return some;
}

std::unique_ptr<stage::Behaviour> Frames::operator()(Room& room, Clip& clip) const {
    return std::make_unique<Runner>(*this, room, clip);
}

Frames pickupHolder(const PickupHolder& holder) {
    return onFrame(1, holder.shut) +
           onFrame(holder.openFrame, {setIfNamed(holder.sets), dialsOf(holder.lock), offer(holder.offers)});
}

Frames displayCopy(const DisplayCopy& copy) {
    return onFrame(copy.openFrame, {dialsOf(copy.lock), hideTaken(copy.shows)});
}

Frames panelContent(const PanelContent& content) {
    return onFrame(1, opener(content.opener)) +
           onFrame(2, {onIcon(content.object, show(2)), setIfNamed(content.sets), offer(content.offers)});
}

Frames flagFrame(int frame, std::string flag) {
    return onFrame(frame, set(std::move(flag)));
}

Frames viewLink(std::string child, std::string view) {
    return onFrame(1, link(std::move(child), std::move(view)));
}

// Each frame starts the wait for the next, so a clip that is put on a middle frame goes on from
// there. From 1 to 4 at 100 ms, frames 1, 2 and 3 each wait once, 300 ms in all. Nothing is added
// if `first` is not below `last`.
Frames steppedRun(int first, int last, Ms step) {
    Frames frames;
    for (int frame = first; frame < last; ++frame)
        frames = std::move(frames) + onFrame(frame, after(step, show(frame + 1)));
    return frames;
}

// The cover goes down before `then` runs. With `leavesCover` it stays up, and lowering it is left
// to other steps.
Frames steppedAnimation(const SteppedAnimation& animation) {
    return onFrame(animation.first, raiseCover(animation.cover)) +
           steppedRun(animation.first, animation.last, animation.step) +
           onFrame(animation.last,
                   {animation.leavesCover ? Step{} : lowerCover(animation.cover), animation.then});
}

Frames selfRestoring(States states) {
    return onFrame(1, restore("", std::move(states)));
}

// The target must be armed first: restoring may move the clip off frame 1, and the Runner then
// skips the scripts left for that frame.
Frames targetClip(std::string target, States states) {
    return onFrame(1, targets({std::move(target)})) + selfRestoring(std::move(states));
}

// The flag and `then` come before the move to the next frame, whose own scripts may rely on them.
// With `restores`, a clip that comes back to this frame with the flag set moves on at once.
Frames flagSwitch(const FlagSwitch& row) {
    const Step switched = show(row.frame + 1);
    return onFrame(row.frame, {button(row.button, {set(row.sets), row.then, switched}),
                               row.restores ? when(row.sets, switched) : Step{}});
}

Frames animationHook(int last, Step then) {
    return onFrame(last, {[](Room&, Clip& clip) { clip.stop(); }, std::move(then)});
}

}  // namespace rooms
