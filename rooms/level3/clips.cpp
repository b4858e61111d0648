#include "rooms/framework/patterns.h"
#include "rooms/level3/level3.h"

namespace rooms::level3 {

ClipKinds clips() {
    return {
        // The sideboard's drawers, left and right.
        {"vnxcvxnvcvxcopy_964", pickupHolder({.offers = {"button1"}})},
        {"xcmvnxmccopy2_939", pickupHolder({.offers = {"object1"}})},

        // The cabinet from the top down: the cup, the drawer behind the false books, and the three locked
        // ones.
        {"hmxnvxcv_1018", pickupHolder({.openFrame = 5, .offers = {"object2"}})},
        {"vxcvnmcnvcv_965", pickupHolder({.offers = family("object", TrianglePiece, CrossPiece)})},
        {"xcmvnxmccopy4_932", pickupHolder({.offers = {"object8"}})},
        {"vnxcvxnvcvxcopy2_959", pickupHolder({.openFrame = 4, .offers = {"object7"}})},
        {"xcmvnxmccopy3_953", pickupHolder({.offers = {"button2"}})},

        // Where the door's keys are: the telephone, the money pot, and the sofa from near and from afar.
        {"errhrehrehcopy2_1060", pickupHolder({.offers = {"object15"}})},
        {"xvcvmvncv_1020", onFrame(4, {offer({"object16"}), when("n16", show(5))})},
        {"vcxvxvxvcopy2_1187", pickupHolder({.openFrame = 5, .offers = {"object17"}})},
        {"vcxvxvxvcopy3_1026", displayCopy({.openFrame = 5, .shows = {"object17"}})},

        // The item panels: keypad box, hollow book and wheel.
        {"vmcxmxcnvcvcopy_1150", pickupHolder({.offers = {"object18"}})},
        {"uocopy6_1153", pickupHolder({.offers = {"object5"}})},
        {"hvvxvncvccopy_1155", pickupHolder({.openFrame = 3, .offers = {"object6"}})},
    };
}

}  // namespace rooms::level3
