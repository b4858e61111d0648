#include "rooms/framework/patterns.h"
#include "rooms/framework/puzzles/rotary_dial.h"
#include "rooms/framework/room.h"
#include "rooms/level1/level1.h"
#include "rooms/level1/number_box.h"

namespace rooms::level1 {
namespace {

std::string pickup(Object object) {
    return numbered("sobj", object) + "_mc";
}

Frames holder(Object object, Step shut = {}) {
    return pickupHolder({.shut = std::move(shut), .offers = {pickup(object)}});
}

/// The picture of a holder on the wall.
Frames copy(Object object, int openFrame = 2) {
    return displayCopy({.openFrame = openFrame, .shows = {pickup(object)}});
}

/// Plays an inner animation, or shows its end if it has been seen.
Step playOnce(const std::string& animation, std::string seen, int last) {
    return when(std::move(seen), show(animation, last), play(animation, 2));
}

/// An animation that ends by lowering the cover of its use and offering an object.
Frames reveals(Object object, int last) {
    return animationHook(last, {lowerCover(), offer({pickup(object)})});
}

Frames owlWorks() {
    return onFrame(2, {holdPlayer(), arm("hl_mc", when(notSet("c22"), play("", 3)))}) +
           animationHook(19, {set("c22"), arm("hl1_mc", when(notSet("c23"), play("", 20)))}) +
           reveals(Bait, 27) + onFrame(27, {set("c23"), set("c10"), showBack()});
}

Frames airConditioner() {
    const Step lamps{play("t1_mc", 2), after(1200ms, play("t2_mc", 2)), after(2400ms, play("t3_mc", 2)),
                     after(3600ms, play("t4_mc", 2)), after(4600ms, show(3))};
    return targetClip("hitstobj10") + onFrame(2, lamps) + onFrame(3, playOnce("ac3_mc", "c17", 16));
}

Frames candle() {
    return targetClip("hitstobj11") + steppedRun(2, 3, 2000ms) +
           onFrame(3, playOnce("candle3_mc", "c18", 20));
}

Step openWallBox() {
    return {show("redbtn_mc", 2), show("wallbox_mc", 2)};
}

Frames birdhouse() {
    return flagFrame(2, "c16") +
           onFrame(2, inside("bird1_mc", {arm("redbtn_mc", openWallBox()), when("c15", openWallBox())}));
}

Frames gardenDoor() {
    const Step finalfun1{raiseCover("homepanel_mc"), raiseCover("panelStop_mc"), goTo("gameEnds")};
    return onFrame(1, targets(family("hitstobj", 12, 14))) + onFrame(2, after(100ms, finalfun1));
}

/// Taking the scissors spends their case at once, with its panel still open.
Frames sewingCase() {
    return onFrame(1,
                   after(10ms, {offer({pickup(Scissors)}), arm(pickup(Scissors), freeObject(SewingCase))}));
}

/// A card that slides away and ends the level, whatever has been done. The art keeps it out of sight.
Frames endCard() {
    return onFrame(1, button("", [](Room& room, Clip& card) {
                       card.tween(1500ms, {.x = 1600}, [&room] { room.goTo("gameEnds"); });
                   }));
}

}  // namespace

ClipKinds clips() {
    return {
        // The pillars, whose numbers open the box with the ammonite.
        {"reehehrehrehcopy_2410", flagFrame(2, "c1") + animationHook(9, {})},
        {"Symbol1copy_2409", flagFrame(2, "c2") + animationHook(8, {})},
        {"reehehrehreh_2313", Frames{}},
        {"Symbol1copy_2267", Frames{}},
        {"numberBox", puzzle<NumberBox>({.gate = all({"c1", "c2"}), .sets = "c4"})},
        {"rhwherhreh_2415", holder(Ammonite, showFoundNumbers())},

        // The fish tank, and the drawer that takes its starfish.
        {"rjtrjrtjrtjcopy_2479", targetClip("hitstobj1") + onFrame(2, playOnce("piece11_mc", "c6", 63))},
        {"fghdfhcopy2_2482", reveals(Starfish, 63) + flagFrame(63, "c6")},
        {"fghdfh_2250", copy(Starfish, 63)},
        {"gfdgd_2437", holder(GlassEye, targets({"hitstobj3", "hitstobj4"}))},

        // The one-eyed owl, the stuffed pike, and the safe that the pike's sketch opens.
        {"_344y34y34y_2428",
         targetClip("hitstobj8") + onFrame(2, when("c10", show("eyebox1_mc", 27), show("eyebox1_mc", 2)))},
        {"sdfasdfa_2431", owlWorks()},
        {"sdfasdfacopy2_2309", copy(Bait, 27)},
        {"kjdsjfas_2435", holder(Sketch, targets({"hitstobj6"}))},
        {"kjdsjfascopy_2305", copy(Sketch)},
        {"safeDial", puzzle<RotaryDial>({.judged = RotaryDial::Judged::AtEveryRelease,
                                         .gate = "c20",
                                         .sets = "c21",
                                         .delay = 0ms,
                                         .then = {freeObject(Sketch), holdPlayer(), show("gbox_mc", 2)}})},
        {"errhrehreh_2456", holder(Battery) + onFrame(2, showBack())},

        // The air conditioner and the candle.
        {"hgjffcopy_2474", airConditioner()},
        {"reherhrehrcopy2_2478", reveals(Matches, 16) + flagFrame(16, "c17")},
        {"hgjffcopy2_2237", copy(Matches)},
        {"ytdrydr_2450", candle()},
        {"rerehreh_2452", reveals(BeeKey, 20) + flagFrame(20, "c18")},
        {"ytdrydrcopy_2280", copy(BeeKey)},

        // The sewing case, the cloth over the niche, and the hook that works a hatch.
        {"_1230868_2348", sewingCase()},
        {"bcccopy_2483", targetClip("hitstobj5") + onFrame(2, when(notSet("c12"), play("cloth1_mc", 2)))},
        {"rehrehrehrehcopy2_2498", onFrame(11, goTo("s12"))},
        {"bcc_2497", Frames{}},
        {"fjghj_2422", holder(AcornKey, targets({"hitstobj9"}))},

        // The hollow book, the red box and the flowerpot.
        {"egewgewcopy2_2411", holder(HeartKey)},
        {"egewgewcopy_2317", copy(HeartKey)},
        {"cccopy_2486", holder(Seeds, targets({"hitstobj2"}))},
        {"GFJFGJ_2259", copy(Seeds)},
        {"bnmgv_2445", targetClip("hitstobj7") + onFrame(2, playOnce("bpot2_mc", "c11", 22))},
        {"erherrehcopy2_2447", flagFrame(2, "c11") + reveals(FlowerBeetle, 22)},
        {"bnmgvcopy_2278", copy(FlowerBeetle)},

        // The ginger jar, the birdhouse, and the box under the beetle case.
        {"cncnc_2444", holder(JarBeetle)},
        {"_55u54u54ucopy3_2489", birdhouse()},
        {"_55u54u54ucopy4_2321", onFrame(2, when("c15", inside("bir1_mc", openWallBox())))},
        {"rehehehcopy_2328", flagFrame(2, "c15") + holder(NestBeetle)},
        {"_lsgksdg_2492", holder(ButterflyKey)},

        // The ways out.
        {"sadsdsacopy_2501", gardenDoor()},
        {"iopfsdf_2412", endCard()},
    };
}

}  // namespace rooms::level1
