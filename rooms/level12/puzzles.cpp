#include "rooms/framework/late.h"
#include "rooms/framework/puzzles/combination_lock.h"
#include "rooms/framework/puzzles/press_in_order.h"
#include "rooms/framework/puzzles/tile_swap.h"
#include "rooms/level12/duck_stall.h"
#include "rooms/level12/lamp_shy.h"
#include "rooms/level12/level12.h"

namespace rooms::level12 {
namespace {

/// A field of the toy coaster is open while its car waits beside it, on frame 2 of its ride.
PressInOrder::Round field(std::string pegs, std::string ride) {
    return {.buttons = std::move(pegs),
            .open = [ride](Clip& board) { return board.child(ride).frame() == 2; },
            .done = play(ride, 2)};
}

}  // namespace

ClipKinds puzzles() {
    return {
        // The puppet theatre's shutter, from the poster.
        {"sollu1",
         puzzle<TileSwap>({.tiles = "s",
                           // Dealt as the close-up is built, so that no picture shows the tiles all alike.
                           .deal = TileSwap::Deal::Random,
                           .armedIf = examined(Poster),
                           .gate = examined(Poster),
                           .success = {.then = {set("open1"), freeObject(Poster), goTo("zoom32")}}})},
        // The trunk, from the cards.
        {"sollu2",
         puzzle<CombinationLock>({.dials = "s",
                                  .gate = examined(Cards),
                                  .success = {.then = {set("pv2"), freeObject(Cards), goTo("zoom43")}}})},
        // The organ, from the peep show.
        {"sollu3", puzzle<CombinationLock>({.dials = "l",
                                            .buttons = "s",
                                            .armedAfter = 0ms,
                                            .gate = "cl1",
                                            // The locker's button lights at once; the drapes are seen to part
                                            // at the next look at the organ.
                                            .success = {.then = {set("open10"), goTo("zoom17")}}})},
        // The toy coaster, whose board shows its own orders.
        {"sollu4",
         puzzle<PressInOrder>(
             {.rounds = {{.buttons = "r", .done = play("c1", 2)}, field("p", "c2"), field("v", "c3")},
              .glow = InventoryBar::IconGlow,
              .ending = PressInOrder::Ending::Cleared})},

        {"Symbol16copy6_3370", puzzle<LampShy>({})},
        {"Symbol13copy_3230", puzzle<DuckStall>({})},
    };
}

}  // namespace rooms::level12
