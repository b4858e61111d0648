/*
 * Builds the table of views for the workshop, bg1, and the store, zoom3, with their close-ups.
 * Entry steps restore each scene from flags that uses, clips and locks have set. Some close-ups
 * also set a flag on entry, and a lock elsewhere is gated by it, so the clue has to be visited
 * before that lock opens.
 */
#include "rooms/framework/late.h"
#include "rooms/level9/level9.h"

namespace rooms::level9 {
namespace {

/// `step(n)` for each n from `first` to `last`.
Step each(int first, int last, const std::function<Step(int)>& step) {
    // The function is called here, while the step is being built, so a lambda may refer to locals
    // of its caller. If first is above last, the step is empty.
    std::vector<Step> steps;
    for (int n = first; n <= last; ++n) steps.push_back(step(n));
    return Step(std::move(steps));
}

}  // namespace

Step darkRoom() {
    // Read each time the step runs, not when it is built, so the last lamp can run the same step
    // again after its fade.
    const Condition lit = all(family("open", 7, 10));
    // Starts at 3 because hit1 and hit2, the fuses and the fuse box, must work in the dark.
    return {setVisible("black", notSet(lit)),
            each(3, 14, [&](int n) { return setVisible(numbered("hit", n), lit); })};
}

std::vector<View> views() {
    // The index is the hotspot's number. The first two names must stay the fuses and the fuse box,
    // since darkRoom leaves just those two hotspots alone.
    const Names bg1array{"",       "zoom4",  "zoom5",  "zoom6",  "zoom8",  "zoom9",  "zoom14", "zoom19",
                         "zoom29", "zoom32", "zoom36", "zoom38", "zoom40", "zoom43", "zoom28"};

    // Furniture that shows in more than one view.
    const Step blueCupboard = restore("cup", "open1", 2);
    // The lock in zoom39 sets open2 and goes to zoom38, where this step shows the cabinet open.
    const Step oakCabinet = restore("cup1", "open2", 2);
    const Step greenCupboard = restore("cup2", "open3", 2);

    const Step workshop{
        darkRoom(),
        hotspots("hit", bg1array, 1, 14),
        zoomLink("next1", "zoom3"),
        blueCupboard,
        oakCabinet,
        hideTaken({"thing6"}),
        each(14, 17, [](int n) { return when(numbered("g", n), hide(numbered("thing", n))); }),
        each(1, 4, [](int n) { return restore(numbered("li", n), numbered("use", n), 2); }),
        showFuses()};
    // The safe clip hides these three exits while it opens, and shows them again before its last
    // frame.
    const Step store{zoomLink("next2", "bg1"), zoomLink("zss1", "zoom20"), zoomLink("zss2", "zoom41"),
                     greenCupboard};
    // Every entry sets up all four targets, so those of filled sockets must be hidden after that,
    // or they could take a second fuse.
    const Step fuseBox{
        targets(family("hitstobj", 1, 4)),
        each(1, 4, [](int n) { return when(numbered("use", n), hide(numbered("hitstobj", n))); }),
        showFuses()};

    return {
        // The workshop
        {"bg1", "", workshop},
        {"zoom4", "bg1", offerPieces(Fuses, family("thing", 14, 17))},
        {"zoom5", "bg1", fuseBox},
        {"zoom6", "bg1", offer({"thing6"})},  // the bench
        {"zoom8", "bg1"},                     // the cuckoo clock
        {"zoom9", "bg1"},                     // the penny machine
        {"zoom14", "bg1", {zoomLink("zss4", "zoom15", "open1"), blueCupboard}},
        {"zoom15", "zoom14"},                               // puzz1
        {"zoom19", "bg1", set("cl2")},                      // the blueprint
        {"zoom28", "bg1", set("cl4")},                      // the weights
        {"zoom29", "bg1", when("open16", goTo("zoom30"))},  // puzz5
        {"zoom30", "bg1"},                                  // the strongbox, open
        {"zoom32", "bg1"},                                  // the letter clock
        {"zoom36", "bg1", set("cl1")},                      // the blackboard
        {"zoom38", "bg1", {zoomLink("zss5", "zoom39", "open2"), oakCabinet}},
        {"zoom39", "zoom38"},  // puzz2
        {"zoom40", "bg1"},     // the tower movement and puzz7
        {"zoom43", "bg1"},     // the door

        // The store
        {"zoom3", "", store},
        {"zoom17", "zoom3"},  // the safe, open
        {"zoom20", "zoom3", {zoomLink("zss51", "zoom22", "open14"), restore("box", "open14", 5)}},
        {"zoom22", "zoom20"},  // puzz4
        {"zoom41", "zoom3", {zoomLink("zss6", "zoom42", "open3"), greenCupboard}},
        {"zoom42", "zoom41"},  // puzz3
    };
}

}  // namespace rooms::level9
