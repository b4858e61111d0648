#include "rooms/framework/early.h"
#include "rooms/framework/puzzles/press_in_order.h"
#include "rooms/level4/keyboard.h"
#include "rooms/level4/level4.h"

namespace rooms::level4 {

ClipKinds puzzles() {
    return {
        // The tower's top drawer, from the ticket and the world clocks.
        {"num1", wheelLock({.gate = all({"ph8", "h4"}), .result = "ph10", .spends = Ticket, .home = "s11"})},
        // The desk, from the chair's cushion and the sales chart.
        {"num2", wheelLock({.gate = all({"ph5", "ph6"}), .result = "ph9", .home = "s4"})},
        // The tower's middle drawer, from the crossword.
        {"num3", wheelLock({.gate = "h2", .result = "ph11", .spends = Newspaper, .home = "s12"})},
        // The tower's bottom drawer, from the hidden ink.
        {"num4", wheelLock({.gate = "ph7", .result = "ph12", .home = "s13"})},
        // The cupboard's right drawer, from the stamp.
        {"num5", wheelLock({.gate = "h10", .result = "ph19", .spends = Stamp, .home = "s23"})},
        // The cupboard's left drawer, from the laptop's screen.
        {"num6", wheelLock({.gate = "ph16", .result = "ph20", .home = "s26"})},
        // The cash box, from the pies on its own buttons.
        {"num7",
         puzzle<PressInOrder>({.rounds = {{.buttons = "s"}},
                               .armedAfter = 300ms,
                               .mark = PressInOrder::Mark::Frame,
                               .ignoresMarked = true,
                               .success = {{.delay = 100ms, .then = set("ph18"), .onHost = show(2)}}})},
        // The laptop, from the photo.
        {"keyboard",
         puzzle<Keyboard>({.gate = "h9",
                           .success = {.delay = 0ms, .then = {set("ph16"), freeObject(Photo), goTo("s6")}}})},
    };
}

}  // namespace rooms::level4
