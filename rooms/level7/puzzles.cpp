#include "rooms/framework/puzzles/combination_lock.h"
#include "rooms/framework/puzzles/highlight_stepper.h"
#include "rooms/framework/puzzles/press_in_order.h"
#include "rooms/framework/puzzles/tile_swap.h"
#include "rooms/framework/puzzles/timed_release.h"
#include "rooms/framework/steps.h"
#include "rooms/level7/level7.h"

namespace rooms::level7 {
namespace {

ClipKind cableway() {
    // Every further press succeeds again. A car that is on its way must not be started a second time.
    const Step startCar = [](Room&, Clip& car) {
        if (car.frame() == 1 || car.frame() == car.frameCount()) car.show(2);
    };
    return puzzle<PressInOrder>(
        {.rounds = {{.done = set("open13")}},
         .staysDown = true,
         .slipShows = 300ms,
         .ending = PressInOrder::Ending::GoesRound,
         .success = Success{.delay = 600ms, .then = set("open14"), .onHost = inside("puz.key", startCar)},
         .repeatsWhile = "open13"});
}

}  // namespace

ClipKinds puzzles() {
    constexpr auto lock = puzzle<CombinationLock>;
    return {
        // The insect case, from the sketch.
        {"puz",
         puzzle<HighlightStepper>(
             {.gate = "open11", .success = {.then = {set("open10"), freeObject(Sketch), goTo("zoom6")}}})},
        // The round safe, from the lit lantern.
        {"btnchangepuz",
         lock({.armedAfter = 400ms, .gate = "use2", .success = {.then = set("open6"), .onHost = show(2)}})},
        // The poster, in twelve tiles.
        {"picsol", lock({.armedAfter = 400ms, .success = {.then = {set("open7"), goTo("zoom16")}}})},
        // The barometer, from the logbook.
        {"quickpuz",
         puzzle<TimedRelease>(
             {.gate = "open12",
              .success = {.delay = 400ms, .then = {set("open25"), freeObject(Logbook)}, .onHost = show(3)}})},
        // The cableway, from the piste map.
        {"keywaypuz", cableway()},
        // The dresser's drawer, from the firs in the summit hut.
        {"drawsol", lock({.gate = "open14", .success = {.then = {set("open15"), goTo("zoom24")}}})},
        // The chalet cabinet, from the television.
        {"homepuz",
         puzzle<TileSwap>({.gate = "open17", .success = {.then = {set("open18"), goTo("zoom29")}}})},
    };
}

}  // namespace rooms::level7
