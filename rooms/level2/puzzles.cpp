#include "rooms/framework/early.h"
#include "rooms/framework/puzzles/jigsaw.h"
#include "rooms/framework/puzzles/rotary_dial.h"
#include "rooms/level2/level2.h"

namespace rooms::level2 {

ClipKinds puzzles() {
    return {
        // The nightstand, from the arrows on the misted window.
        {"puzzle1", wheelLock({.gate = "ph1", .result = "ph5", .home = "s11"})},
        // The desk, from the computer's chart.
        {"puzzle2", wheelLock({.gate = "ph6", .result = "ph14", .home = "s13"})},
        // The cash box in the locker, from the darts in the order of the pinboard's score card.
        {"puzzle3", wheelLock({.gate = all({"ph2", "ph3"}), .result = "ph15", .home = "s23"})},
        // The sideboard, from the faces in the photos.
        {"puzzle4", wheelLock({.gate = "h12", .result = "ph17", .spends = Photos, .home = "s7"})},
        // The picture of a train.
        {"puzzle5", puzzle<Jigsaw>({.sets = "ph22"})},
        // The tin safe, from the train's wagons.
        {"dial",
         puzzle<RotaryDial>({.gate = "ph22", .sets = "ph28", .then = {freeObject(Board), goTo("s5")}})},
    };
}

}  // namespace rooms::level2
