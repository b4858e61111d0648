/*
 * Builds the cabin's table of views: the main view bg1, its close-ups and the deck that ends the
 * room. The pictures are restored from flags, so progress is still seen when a view is entered
 * again. The steps for what the locks open are built once and shared by bg1 and the close-ups,
 * which keeps the two pictures in agreement; the locks' success steps set the flags that they
 * read.
 */
#include "rooms/framework/late.h"
#include "rooms/level10/level10.h"

namespace rooms::level10 {

std::vector<View> views() {
    // The blank at index 0 lets a hit area's number serve as its index: hit1 leads to zoom3 and
    // hit12 to zoom44.
    const Names bg1array{"",       "zoom3",  "zoom5",  "zoom8",  "zoom9",  "zoom15", "zoom20",
                         "zoom29", "zoom32", "zoom40", "zoom41", "zoom43", "zoom44"};

    // What the five locks open.
    const Step cupboard = restore("cup1", "open1", 2);
    const Step locker = restore("cup2", "open2", 2);
    const Step bag = restore("bagg", "open3", 2);
    const Step idol = restore("rock", "open4", 2);
    const Step leverBox = restore("box", "open8", 2);

    // Must run after bag in the cabin's steps: bag puts bagg on frame 2 once open3 is set, and
    // this then moves it on to 3.
    const Step doorOpens{show("fdoor", 2), show("bagg", 3), play("ch1", 2), play("ch2", 2), play("ch3", 2)};
    const Step cabin{hotspots("hit", bg1array, 1, 12),
                     cupboard,
                     locker,
                     bag,
                     idol,
                     leverBox,
                     hideTaken({"thing1", "thing2", "thing5", "thing10"}),
                     when("open11", doorOpens)};

    // Entering zoom42 sets cl7, the gate of sol5 in zoom46, so the helm waits for a look through
    // the spyglass.
    return {
        {"bg1", "", cabin},
        {"zoom3", "bg1", offer({"thing1"})},  // the desk
        {"zoom5", "bg1", {zoomLink("zss1", "zoom6", "open1"), cupboard}},
        {"zoom6", "zoom5"},                    // sol1
        {"zoom8", "bg1", offer({"thing2"})},   // the shelf
        {"zoom9", "bg1", offer({"thing10"})},  // the barrel
        {"zoom15", "bg1", {zoomLink("zss2", "zoom17", "use1"), restore("loc", "use1", 5)}},
        {"zoom17", "zoom15"},  // the sea chest's padlock
        {"zoom20", "bg1", {zoomLink("zss3", "zoom22", "open2"), locker}},
        {"zoom22", "zoom20"},                  // sol2
        {"zoom29", "bg1", offer({"thing5"})},  // the hammock
        {"zoom32", "bg1", {zoomLink("zss4", "zoom36", "open3"), bag}},
        {"zoom36", "zoom32"},  // sol3
        {"zoom40", "bg1", idol},
        {"zoom41", "bg1"},                 // the porthole
        {"zoom42", "zoom41", set("cl7")},  // through the spyglass
        {"zoom43", "bg1", {zoomLink("zss41", "zoom46", "open8"), leverBox}},
        {"zoom44", "bg1", when("open11", goTo("zoom45"))},  // the door
        {"zoom45", "", endRoom()},                          // the deck
        {"zoom46", "zoom43"},                               // sol5
    };
}

}  // namespace rooms::level10
