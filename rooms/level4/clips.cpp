#include "rooms/framework/early.h"
#include "rooms/framework/patterns.h"
#include "rooms/level4/level4.h"

namespace rooms::level4 {
namespace {

/// A drawer that shows frame 3 once its thing has been taken.
Frames emptiedDrawer(std::string pickup, std::string taken) {
    return pickupHolder({.offers = {std::move(pickup)}}) + onFrame(2, when(std::move(taken), show(3)));
}

Frames lamp() {
    return onFrame(2, {targets({"hit"}), when("ph4", show(4))}) + onFrame(4, link("hit_z", "s22"));
}

/// The delays are the clip's own, so that none touches the back button of a later view.
Frames hiddenInk() {
    const auto shortly = [](Ms delay, Step step) -> Step {
        return [=](Room& room, Clip& ink) { ink.after(delay, [&room, &ink, step] { step(room, ink); }); };
    };
    return onFrame(1, shortly(100ms, {hideBack(), show(2)})) + steppedRun(2, 4, 700ms) +
           onFrame(4, shortly(700ms, {showBack(), show(5)}));
}

}  // namespace

ClipKinds clips() {
    return {
        // The drawers of the desk, of the filing tower and of the cupboard.
        {"vnxcvxnvcvxcopy_964", pickupHolder({.offers = {"button1"}})},
        {"xcvxvxnmvcvcopy_1314", pickupHolder({.offers = {"object3"}})},
        {"xcvxvxnmvcvcopy5_1344", emptiedDrawer("button2", "bt2")},
        {"xcvxvxnmvcvcopy6_1333", emptiedDrawer("object6", "n6")},
        {"vcxnvxmvcvcopy2_1297", pickupHolder({.offers = {"object12"}})},
        {"xcvxvxnmvcv_1323", emptiedDrawer("object7", "n7")},
        {"vcxnvxmvcvcopy_1291", pickupHolder({.offers = {"object11"}})},

        // The chair from afar and from near, the safe and the air conditioner.
        {"bvnbnbnb_1374", displayCopy({.openFrame = 4, .shows = {"object10"}})},
        {"bvnbnbnbcopy3_1654", pickupHolder({.openFrame = 4, .offers = {"object10"}})},
        {"vxvnxvmxcv_1403", pickupHolder({.openFrame = 3, .offers = {"object8"}})},
        {"vnvbnvbn_1317", pickupHolder({.offers = {"object13"}})},

        // The desk lamp, and the writing that its light brings out.
        {"cnvxvcv_1391", lamp()},
        {"fvyol___1602", hiddenInk()},

        // The item panels: the diary and the cash box.
        {"uocopy15_1514", pickupHolder({.shut = opener("hit"), .sets = "ph2", .offers = {"object4"}})},
        {"vmcxmxcnvcvcopy2_1522", pickupHolder({.offers = {"object9"}})},
    };
}

}  // namespace rooms::level4
