#include "rooms/framework/early.h"
#include "rooms/framework/puzzles/press_in_order.h"
#include "rooms/framework/puzzles/rotary_dial.h"
#include "rooms/level3/level3.h"

namespace rooms::level3 {

ClipKinds puzzles() {
    return {
        // The sideboard's left drawer, from the vases on the cabinet.
        {"win1", wheelLock({.gate = "ph1", .result = "ph2", .home = "s8"})},
        // The cabinet's top drawer, from the hands of the clock.
        {"win2", wheelLock({.gate = "ph3", .result = "ph4", .home = "s15"})},
        // Its bottom drawer, from the van on the slide, which is the wrong way round.
        {"win3", wheelLock({.gate = "h6", .result = "ph15", .spends = Slide, .home = "s15"})},
        // The sideboard's right drawer, from the petals on the dyed cotton.
        {"win4", wheelLock({.gate = "ph16", .result = "ph17", .home = "s11"})},
        // The keypad box, from the thread on its lid.
        {"win6",
         puzzle<PressInOrder>({.rounds = {{.buttons = "s"}},
                               .armedAfter = 300ms,
                               .mark = PressInOrder::Mark::Frame,
                               .ignoresMarked = true,
                               .success = Success{.delay = 100ms, .then = set("ph18"), .onHost = show(2)}})},
        // The wheel's six pointers, from its tag.
        {"win7", wheelLock({.result = "ph29", .onHost = show(3)})},
        // The telephone, from the number on the television.
        {"dial", puzzle<RotaryDial>({.gate = "ph23", .sets = "ph24", .then = goTo("s3")})},
    };
}

}  // namespace rooms::level3
