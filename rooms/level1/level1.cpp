/*
 * Puts the level's plan together. A use sets a flag and shows or starts a clip, whose script in
 * clips() may carry on from there; on a later visit the entries in views() restore the outcome
 * from that flag. Flag names must therefore agree in all three places.
 */
#include "rooms/level1/level1.h"

#include "rooms/framework/patterns.h"

namespace rooms::level1 {
namespace {

// Opening the sketch sets c20, the gate of the safe's dial.
std::vector<ItemPanel> panels() {
    return {
        {.object = SewingCase,
         .panel = "pan_mc",
         .close = "close_mc",
         .onClose = onIcon(SewingCase, show(2))},
        {.object = Sketch,
         .panel = "pan1_mc",
         .close = "close1_mc",
         .onOpen = set("c20"),
         .onClose = onIcon(Sketch, show(2))},
    };
}

/// In this room the flag of a use is numbered after its object.
Use use(Object object, int target, Step then) {
    // Scissors are 5, so their use sets h5. The views spell such names out, so renumbering Object
    // would break them.
    return {.target = target, .objects = {object}, .sets = numbered("h", object), .then = std::move(then)};
}

/// The clip's animation lowers the cover again.
Step setGoing(std::string clip) {
    return {raiseCover(), show(std::move(clip), 2)};
}

// The flag belongs to the socket, not to the beetle: NestBeetle, object 14, put on target 15 sets
// h12.
Use beetleSocket(int target, std::string filled) {
    return {.target = target,
            .objects = {FlowerBeetle, JarBeetle, NestBeetle},
            .sets = std::move(filled),
            .then = show(numbered("hitstobj", target), 2)};
}

std::vector<Use> uses() {
    return {
        use(FishFood, 1, setGoing("piece1_mc")),
        use(HeartKey, 2, show("red_mc", 2)),
        use(Ammonite, 3, setVisible("draw_mc.d_mc", "h3")),
        use(Starfish, 4, setVisible("draw_mc.r_mc", "h6")),
        use(Scissors, 5, setGoing("cloth_mc")),
        use(Bait, 6, show("fish_mc", 2)),
        use(Seeds, 7, setGoing("bpot_mc")),
        use(GlassEye, 8, setGoing("eyebox_mc")),
        use(PineCone, 9, setVisible("hock_mc.hock1_mc.hock15_mc", "h15")),
        use(Battery, 10, setGoing("ac_mc")),
        use(Matches, 11, setGoing("candle_mc")),
        use(BeeKey, 12, show("finaldoor_mc.door1_mc", 2)),
        use(AcornKey, 13, show("finaldoor_mc.door2_mc", 2)),
        use(ButterflyKey, 14, show("finaldoor_mc.door3_mc", 2)),
        beetleSocket(15, "h12"),
        beetleSocket(16, "h13"),
        beetleSocket(17, "h14"),
    };
}

}  // namespace

// The back button stays away until showBack() runs or a view is entered, so one of these must
// follow.
Step holdPlayer() {
    return {lowerCover(), hideBack()};
}

Plan plan() {
    return {
        .level = 1,
        .form = firstForm(),
        .flags = family("t", 1, 19) + family("h", 1, 19) + family("c", 1, 23),
        .views = views(),
        .objectCount = ButterflyKey,
        .panels = panels(),
        .uses = uses(),
        .classes = clips(),
        .onStart = button("option_mc.walk_mc", walkthrough()),
    };
}

}  // namespace rooms::level1
