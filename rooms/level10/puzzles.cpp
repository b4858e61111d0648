#include "rooms/framework/late.h"
#include "rooms/framework/puzzles/combination_lock.h"
#include "rooms/framework/puzzles/press_in_order.h"
#include "rooms/framework/puzzles/rotary_sweep.h"
#include "rooms/level10/level10.h"

namespace rooms::level10 {

ClipKinds puzzles() {
    constexpr auto lock = puzzle<CombinationLock>;
    const Step idolOpens{set("open4"), freeObject(Sketch), when(showing("zoom40"), show("rock", 2))};
    return {
        // The cupboard's four moons, from the logbook.
        {"sol1", lock({.dials = "l",
                       .buttons = "s",
                       .buttonsMirror = true,
                       .armedAfter = 0ms,
                       .gate = examined(Logbook),
                       .success = {.then = {set("open1"), freeObject(Logbook), goTo("zoom5")}}})},
        // The locker's four compasses, from the course on the chart.
        {"sol2", lock({.dials = "s",
                       .gate = examined(Chart),
                       .success = {.then = {set("open2"), freeObject(Chart), goTo("zoom20")}}})},
        // The bag's four digits, from the soundings in the bottle.
        {"sol3", lock({.dials = "s",
                       .gate = examined(Bottle, Uncorked),
                       .success = {.then = {set("open3"), freeObject(Bottle), goTo("zoom32")}}})},
        // The idol's five stones, from the stair in the sketch.
        {"sol4", puzzle<PressInOrder>({.rounds = {{.buttons = "s"}},
                                       .armedAfter = 100ms,
                                       .mark = PressInOrder::Mark::Light,
                                       .gate = examined(Sketch),
                                       .success = Success{.delay = 1000ms, .then = idolOpens}})},
        // The helm on the lever's box, from the sails of the passing ship.
        {"sol5",
         puzzle<RotarySweep>(
             {.gate = "cl7",
              .success = {.delay = 200ms, .then = {set("open8"), freeObject(Spyglass), goTo("zoom43")}}})},
    };
}

}  // namespace rooms::level10
