#include "rooms/framework/early.h"
#include "rooms/level5/level5.h"

namespace rooms::level5 {

ClipKinds puzzles() {
    return {
        // The cupboard, from what there is to count on the medal.
        {"puz1", wheelLock({.gate = "h11", .result = "ph6", .spends = Medal, .home = "s1"})},
        // The dressing table's left drawer, from the writing on the misted mirror.
        {"puz2", wheelLock({.gate = "ph1", .result = "ph11", .home = "s12"})},
        // Its right drawer, from the ducks' badges in the order painted on the cot.
        {"puz3", wheelLock({.gate = all({"ph10", "ph3"}), .result = "ph14", .home = "s12"})},
        // The towel chest's top drawer, from the flasks in the glass cabinet.
        {"puz4", wheelLock({.gate = "ph13", .result = "ph15", .home = "s4"})},
    };
}

}  // namespace rooms::level5
