#include "rooms/framework/late.h"
#include "rooms/level10/level10.h"

namespace rooms::level10 {
namespace {

constexpr Ms Beat = 300ms;

Frames openChest() {
    return onFrame(5, offer({"thing3"}));
}

Frames padlock() {
    const std::string cover = "panel_stop_mc";
    return targetClip("hitstobj1", {{"use1", 5}}) + onFrame(2, raiseCover(cover)) + steppedRun(2, 4, Beat) +
           onFrame(4, after(Beat, {lowerCover(cover), goTo("zoom15")})) + openChest();
}

Frames porthole() {
    return onFrame(1, when("use2", {hide("hitstobj2"), show("place2", 2)})) +
           targetClip("hitstobj2", {{"open10", 2}, {lent(Spyglass), 3}}) +
           onFrame(2, targets({"hitstobj3"})) + onFrame(3, zoomLink("zss5", "zoom42"));
}

Frames handwheel() {
    return flagSwitch({.button = "zss51", .sets = "open10", .restores = false}) +
           onFrame(3, onRoom(play("pla.cir", 2)));
}

Frames shutter() {
    // The wheel can be turned again on a later visit, which must not take the spyglass out of its cradle.
    return animationHook(32, when(showsFrame("pla", 1), onRoom(show("pla", 2))));
}

Frames lever() {
    const Step pull{set("open11"), show("ox", 3), after(Beat, goTo("bg1"))};
    return onFrame(2, button("zss415", when(notSet("open11"), pull)));
}

Frames clam() {
    return onFrame(2, markExamined(Clam)) + onFrame(3, markExamined(Clam, 3)) + steppedRun(3, 6, Beat) +
           onFrame(6, {offer({"thing8"}), markExamined(Clam, 6)});
}

/// Its cloth comes off, then its wax, then its cork; last the note is unrolled.
Frames bottle() {
    return onFrame(1, button("zsk2", show(2))) + onFrame(2, {markExamined(Bottle), button("zsl2", show(3))}) +
           onFrame(3, {markExamined(Bottle, 3), targets({"hitstobj5"})}) + steppedRun(4, Uncorked, Beat) +
           onFrame(Uncorked, {markExamined(Bottle, Uncorked), button("zs31", advance())});
}

}  // namespace

ClipKinds clips() {
    return {
        // The cupboard, the locker, the bag, the idol and the lever's box.
        {"Symbol1copy40_3618", pickupHolder({.offers = {"thing11"}})},
        {"sprite20_3774", pickupHolder({.offers = {"thing4"}})},
        {"sprite20_3623", displayCopy({.shows = {"thing4"}})},
        {"dtygh_3644", pickupHolder({.offers = {"thing6", "thing13"}})},
        {"Symbol20copy5_3781", pickupHolder({.offers = {"thing12"}})},
        {"Symbol20copy4_3640", displayCopy({.shows = {"thing12"}})},
        {"sprite20copy_3636", lever()},

        // The sea chest: from across the cabin, from near, and at its padlock.
        {"Symbol1copy37_3620", selfRestoring({{"use1", 5}}) + openChest()},
        {"drf6ytrth_3770", openChest()},
        {"r6y5uj_3772", padlock()},

        // The porthole and its two moving parts.
        {"Symbol17copy3_3627", porthole()},
        {"Symbol10copy11_3628", handwheel()},
        {"Symbol15copy5_3631", shutter()},

        // The item panels.
        {"zrswxcopy3_3744", examinedContent({.opener = "zs1", .object = Logbook})},
        {"fyg8gyiucopy_3739", targetClip("hitstobj4")},
        {"Symbol10copy10_3740", clam()},
        {"zrswxcopy4_3738", examinedContent({.opener = "zs2", .object = Chart})},
        {"Symbol14copy3_3746", examinedContent({.opener = "zs3", .object = Pouch, .offers = {"thing9"}})},
        {"Symbol13copy6_3749", bottle()},
        {"ew5tedy_3757", onFrame(1, offer({"thing7"}))},  // the helmet
        {"zrswxcopy2_3760", examinedContent({.opener = "zs4", .object = Sketch})},
    };
}

}  // namespace rooms::level10
