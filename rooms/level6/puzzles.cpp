#include "rooms/framework/puzzles/combination_lock.h"
#include "rooms/framework/puzzles/pair_match.h"
#include "rooms/framework/puzzles/trace_drag.h"
#include "rooms/framework/steps.h"
#include "rooms/level6/clock.h"
#include "rooms/level6/level6.h"

namespace rooms::level6 {

ClipKinds puzzles() {
    constexpr auto lock = puzzle<CombinationLock>;
    return {
        // The roundel: four things, each to the one that it belongs with.
        {"matchpuz", puzzle<PairMatch>({{.delay = 0ms, .then = set("open3"), .onHost = show(3)}})},
        // The cabinet's picture, in twelve tiles.
        {"keypuz", lock({.armedAfter = 400ms, .success = {.then = {set("open4"), goTo("zoom4")}}})},
        // The nightstand, from the scroll.
        {"numpuz",
         lock({.gate = "open13", .success = {.then = {set("open14"), freeObject(Scroll), goTo("zoom18")}}})},
        // The dresser, from the lit lampshade.
        {"coldrawsol", lock({.gate = "open17", .success = {.then = {set("open23"), goTo("zoom22")}}})},
        // The lid of the puzzle box.
        {"collinesol", puzzle<PairTrace>({{.delay = 400ms, .then = set("open30"), .onHost = show(3)}})},
        // The clock's case, from the locket.
        {"nolockerpuz",
         lock({.gate = "open26", .success = {.then = {set("open24"), freeObject(Locket), goTo("zoom26")}}})},
        // The clock, from its own weights.
        {"tic_327", puzzle<Clock>({})},
        {"kjljk_329", needle(1)},
        {"jp_o_331", needle(2)},
        {"uioi_333", needle(3)},
        // The trunk, from the stopped clock.
        {"boxpuz",
         lock({.gate = all(family("pan", 1, 3)), .success = {.then = {set("open20"), goTo("zoom29")}}})},
        // The maze, from the map.
        {"linepuz",
         puzzle<PathTrace>(
             {.gate = "open21",
              .success = {.delay = 0ms, .then = {set("open25"), freeObject(Map), goTo("zoom37")}}})},
    };
}

}  // namespace rooms::level6
