#include "rooms/framework/late.h"
#include "rooms/level11/level11.h"

namespace rooms::level11 {
namespace {

/// The petals play from their frame 2 until they lie open, at 24 frames a second.
constexpr Ms UnfoldTime = 750ms;

/// The cabinet with its three round windows: shuttered, in pieces or whole.
Step cabinet() {
    const auto window = [](int ring, std::string unshuttered, std::string whole) {
        return restore(numbered("cup1.puz.r", ring), {{std::move(unshuttered), 2}, {std::move(whole), 3}});
    };
    return {window(1, "use4", "open4"), window(2, "use5", "open5"), window(3, "use6", "open6"),
            restore("cup1", paintingsWhole(), 2)};
}

Step cabinetWindow(int number) {
    const std::string target = numbered("hitstobj", number);
    return {targets({target}),
            when(numbered("use", number), {hide(target), show(numbered("place", number), 2)})};
}

/// Shows the lotus's lock solved, and runs a step on each of its petals.
Step unlockedLotus(const Step& onPetal) {
    std::vector<Step> steps{show("cir.num", 2)};
    for (const std::string& petal : family("cir.c", 1, 8)) steps.push_back(inside(petal, onPetal));
    return Step(std::move(steps));
}

}  // namespace

std::vector<View> views() {
    const Names bg1array{"",       "zoom3",  "zoom5",  "zoom9",  "zoom15", "zoom17", "zoom29",
                         "zoom32", "zoom40", "zoom42", "zoom44", "zoom50", "zoom51", "zoom52"};

    const Step chest = restore("cu1", "open2", 2);
    const Step teaHouse{hotspots("hit", bg1array, 1, 13), chest, hideTaken({"thing10"}),
                        when("pv1", unlockedLotus(show(6))), cabinet()};
    // The lotus unfolds once, the first time that it is seen unlocked.
    const Step unfold{inside("cir", raiseCoverFor(UnfoldTime, "panel_stop_mc")), set("pv1"),
                      unlockedLotus(play("", 2))};
    const Step lotus = when("pv1", unlockedLotus(show(PetalOpen)), when("open3", unfold));

    return {
        {"bg1", "", teaHouse},
        {"zoom3", "bg1", offer({"thing10"})},   // the cat
        {"zoom5", "bg1"},                       // the gong on its shrine
        {"zoom6", "zoom5", offer({"thing1"})},  // inside the shrine
        {"zoom9", "bg1"},                       // the fan box, with soll1
        {"zoom15", "bg1"},                      // the hanging scroll
        {"zoom17", "bg1", {zoomLink("zss2", "zoom20", "open2"), chest}},
        {"zoom20", "zoom17"},  // soll2
        {"zoom29", "bg1"},     // the tea mill
        {"zoom32", "bg1"},     // the brazier
        {"zoom40", "bg1"},     // the tripod
        {"zoom41", "zoom40"},  // through the spyglass
        {"zoom42", "bg1", {zoomLink("zss4", "zoom43", "open3"), lotus}},
        {"zoom43", "zoom42"},  // soll3
        {"zoom44",
         "bg1",
         {zoomLink("zss5", "zoom45", "open4"), zoomLink("zss6", "zoom46", "open5"),
          zoomLink("zss7", "zoom47", "open6"), cabinet()}},
        {"zoom45", "zoom44", cabinetWindow(4)},
        {"zoom46", "zoom44", cabinetWindow(5)},
        {"zoom47", "zoom44", cabinetWindow(6)},
        {"zoom50", "bg1"},  // the straw hat
        {"zoom51", "bg1"},  // the wall cupboard
        {"zoom52", "bg1", {zoomLink("zss8", "zoom53", "open15"), cabinet()}},
        {"zoom53", "zoom52"},  // soll7
    };
}

}  // namespace rooms::level11
