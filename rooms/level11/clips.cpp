#include "rooms/framework/late.h"
#include "rooms/level11/level11.h"

namespace rooms::level11 {
namespace {

/// A raised beater must strike before the player can leave.
Frames shrine() {
    return targetClip("hitstobj1", {{"use1", 3}}) +
           onFrame(2, {hideBack(), button("zss11", {showBack(), show(3)})}) +
           onFrame(3, link("zss1", "zoom6", Event::Click));
}

/// Something that a click opens for good.
Frames unlockedHolder(std::string opener, const std::string& flag, std::string pickup) {
    return pickupHolder({.shut = {button(std::move(opener), show(2)), restore("", flag, 2)},
                         .sets = flag,
                         .offers = {std::move(pickup)}});
}

Frames mill() {
    return targetClip("hitstobj7", {{"use7", 2}, {"open13", 6}}) + onFrame(2, button("zssh3", advance())) +
           onFrame(6, {offer({"thing13"}), set("open13")});
}

/// Frames 2 and 3 fill the kettle, 4 puts its lid on, 5 strikes a match, and on 6 the steam rises.
Frames brazier(const States& stages) {
    const Step steam{after(500ms, showBack()), play("num", 2)};
    return targetClip("hitstobj9", stages) + onFrame(3, afterOn("", 200ms, show(4), set("use10"))) +
           flagFrame(4, "use10") + onFrame(5, {hideBack(), button("zsst3", show(6))}) +
           onFrame(6, {when("use11", show("num", 12), steam), set("use11")});
}

Frames door() {
    return onFrame(1, {button("zssf3", when("open15", show(2))), restore("num", "open15", 2)}) +
           onFrame(2, {hideBack(), endRoom()});
}

}  // namespace

ClipKinds clips() {
    const States brewing{{"use9", 2}, {"use10", 4}, {"use11", 6}};
    const Names inLotus{"thing14", "thing15", "thing16", "thing11"};
    return {
        {"Symbol1copy46_3430", shrine()},

        // The fan box, and its picture in the main view.
        {"Symbol7copy12_3575",
         pickupHolder({.shut = restore("", "open1", 2), .offers = {"thing6", "thing12"}})},
        {"Symbol3copy12_3434", selfRestoring({{"open1", 2}})},

        // The hanging scroll, the brush on it, and their picture. The ink is wet on frame 3 and dry on
        // frame 2.
        {"Symbol27copy7_3580", targetClip("hitstobj2") +
                                   onFrame(1, when("use2", {hide("hitstobj2"), show("ha", 2)})) +
                                   selfRestoring({{"open8", 2}})},
        {"Symbol26copy5_3581", onFrame(2, button("zss31", {set("open8"), onRoom(show("place2", 3))}))},
        {"Symbol8copy12_3439", onFrame(1, restore("ha", "use2", 2)) + selfRestoring({{"open8", 2}})},

        // The chest, the straw hat and the wall cupboard.
        {"Symbol4copy12_3492", pickupHolder({.offers = {"thing2", "thing9"}})},
        {"Symbol4copy_3489", unlockedHolder("zss35", "open9", "thing7")},
        {"Symbol4copy2_3442", unlockedHolder("zss36", "open10", "thing3")},

        // The tripod, and the view that two pulls bring into focus.
        {"Symbol5copy11_3436",
         targetClip("hitstobj3", {{lent(Spyglass), 2}}) + onFrame(2, link("zss3", "zoom41", Event::Click))},
        {"Symbol29copy6_3586", onFrame(1, button("zss38", advance())) + flagFrame(3, "open11")},

        // The lotus, its petals and its picture; the cabinet below it.
        {"Symbol4copy13_3590", onFrame(1, offer(inLotus))},
        {"Symbol5copy12_3595", animationHook(PetalOpen, lowerCover("panel_stop_mc"))},
        {"Symbol4copy11_3445", onFrame(1, hideTaken(inLotus))},
        {"Symbol20copy6_3463", pickupHolder({.offers = {"thing4"}})},

        {"Symbol4copy3_3469", mill()},
        {"Symbol22copy6_3611", brazier(brewing)},
        {"Symbol23copy6_3473", selfRestoring(brewing)},
        {"Symbol25copy6_3475", door()},

        // The item panels: the fan, the album, then the case and the parcel, each after its panel.
        {"zrswxcopy6_3560", examinedContent({.opener = "zssy1", .object = Fan})},
        {"zrswxcopy5_3557", examinedContent({.opener = "zssk1", .object = Album})},
        {"guh8ihucopy2_3549", targetClip("hitstobj8")},
        {"Symbol28copy5_3553", onFrame(2, {offer({"thing5"}), markExamined(Case)})},
        {"gihucopy_3562", targetClip("hitstobj15")},
        {"Symbol3copy11_3563",
         steppedRun(2, 4, 300ms) + onFrame(4, {offer({"thing8"}), markExamined(Parcel, 4)})},
    };
}

}  // namespace rooms::level11
