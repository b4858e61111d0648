/*
 * Composes the views, clip steps, lock and key uses that the early rooms put in their plans.
 * Nothing acts on a room when these functions are called; the steps they return do so when they
 * run. For a door, doorKeys uses showKeys to draw the keys after each use, and its last key goes
 * to the view that endView makes.
 */
#include "rooms/framework/early.h"

#include "rooms/framework/puzzles/combination_lock.h"
#include "rooms/framework/room.h"

namespace rooms {
namespace {

constexpr int KeyTurned = 3;

}  // namespace

// Entry 0 of the table gets no hotspot: with five entries, `hit1` to `hit4` lead on. The player
// may leave within the 20 ms, hence the test that this view still shows.
View earlyMainView(const Names& bg1array, Step entry) {
    const std::string label = earlyForm().mainView;
    const Step fun1 = when(showing(label), hotspots("hit", bg1array, 1, int(bg1array.size()) - 1));
    return {label, "", {button("option_mc.walk_mc", walkthrough()), after(20ms, fun1), std::move(entry)}};
}

View endView() {
    return {"end", "", endRoom()};
}

// Delays count from the start, not from the previous frame: for frames 2 to 5 at 300 ms, frame 3
// shows at 300, 4 at 600, and the last step runs at 900.
Step animate(const UseAnimation& animation) {
    const auto& [clip, first, last, step, sets, hidesBack] = animation;
    std::vector<Step> steps{hidesBack ? hideBack() : Step{}, show(clip, first)};
    for (int frame = first + 1; frame < last; ++frame)
        steps.push_back(inside(clip, after(step * (frame - first), show(frame))));
    // If the clip is gone, the entry of another view has put the back button right.
    const Step lastStep{set(sets), hidesBack ? showBack() : Step{}, show(last)};
    steps.push_back(afterOn(clip, step * (last - first), lastStep, set(sets)));
    return Step(std::move(steps));
}

ClipKind wheelLock(const WheelLock& lock) {
    const Step open{set(lock.result), freeObject(lock.spends), lock.home.empty() ? Step{} : goTo(lock.home)};
    return puzzle<CombinationLock>({.dials = "s",
                                    .armedAfter = 300ms,
                                    .gate = both(lock.gate, notSet(lock.result)),
                                    .success = {.delay = 100ms, .then = open, .onHost = lock.onHost}});
}

std::vector<Use> doorKeys(const std::vector<DoorKey>& keys, const Step& onEnd) {
    Names flags;
    for (const DoorKey& key : keys) flags.push_back(key.sets);
    // Every key carries this step, so the order of the keys is free. If two are used within 300
    // ms, both delays end with all flags set, and the test for the end view stops a second entry.
    const Step leave = when(both(all(flags), notSet(showing("end"))), {goTo("end"), onEnd});

    std::vector<Use> uses;
    for (const DoorKey& key : keys) {
        uses.push_back({.target = numbered("k", int(uses.size()) + 1),
                        .objects = {key.object},
                        .sets = key.sets,
                        .then = {showKeys(flags), key.then, after(300ms, leave)}});
    }
    return uses;
}

Step showKeys(const Names& flags) {
    std::vector<Step> keyholes;
    for (const std::string& flag : flags)
        keyholes.push_back(restore(numbered("door_mc.k", int(keyholes.size()) + 1), flag, KeyTurned));
    return Step(std::move(keyholes));
}

}  // namespace rooms
