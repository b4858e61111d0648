/*
 * Says what the clips of level 6 do on particular frames, keyed by clip name. Plain holders, links
 * and panels come from shared patterns, while the inner door, the lamp's base and the exit are put
 * together from frame handlers joined with +. Those three set a flag and change the view after a
 * short delay, so that the frame just reached can be seen first.
 */
#include "rooms/framework/patterns.h"
#include "rooms/level6/clock.h"
#include "rooms/level6/level6.h"

namespace rooms::level6 {
namespace {

// The cover is left up after frame 3, so no tap gets in during the 400 ms before the move to bg1.
// The animation does not reach frame 4 itself; when the door is shown there, it is a link to
// zoom1.
Frames innerDoor() {
    return steppedAnimation(
               {.last = 3, .then = {set("open15"), after(400ms, goTo("bg1"))}, .leavesCover = true}) +
           onFrame(4, link("aw", "zoom1"));
}

Frames lampBase() {
    // The order matters: both holders are made targets first, and then a holder whose object is
    // already in, by use6 or use7, is disarmed again. The marks pair up the same way, a1 with use6
    // and a2 with use7.
    const Step holders{set("open22"), targets({"hitstobj6", "hitstobj7"}),
                       showMarks("", {"a1", "a2"}, {"use6", "use7"}), when("use6", disarm("hitstobj6")),
                       when("use7", disarm("hitstobj7"))};
    // Frame 3 raises the cover and does not lower it. Among the clips of this level, lampshade_312
    // is the one that lowers a cover, on its own frame 3.
    return onFrame(1, opener("bd1")) + onFrame(2, holders) +
           onFrame(3, {raiseCover(), set("open17"), after(400ms, goTo("zoom20"))});
}

// Frame 7 ends the slow run and starts the faster one. Four steps of 400 ms and thirteen of 300 ms
// take 5.5 seconds, and bg1 follows 300 ms later, with the cover up from frame 3. The runs stop at
// 20, so the room does not end by itself: frame 21 has to be shown separately.
Frames exitDoor() {
    return onFrame(2, targets({"hitstobj25"})) + onFrame(3, raiseCover()) + steppedRun(3, 7, 400ms) +
           steppedRun(7, 20, 300ms) + onFrame(20, {set("open28"), after(300ms, goTo("bg1"))}) +
           onFrame(21, endRoom());
}

// Puts all eight tiles, s1 to s4 and ss1 to ss4, at frame 2. It checks no flag, so it belongs only
// on a frame that means the roundel is solved, as frame 3 of coin_61 does.
Step showMatchedTiles() {
    return [](Room&, Clip& roundel) {
        for (const std::string& tile : family("s", 1, 4) + family("ss", 1, 4)) roundel.child(tile).show(2);
    };
}

}  // namespace

ClipKinds clips() {
    // Two clips offer these same five and both set open6, so the list is kept in one place.
    const Names gemsInChest{"keyb4", "keyb5", "keyb6", "keyc3", "keyc4"};
    // Where a holder has a display copy, the two must agree on lock, open frame and things. For
    // example, nummm_310 and l_kl__254 both name numpuz with thing11 and thing12, and trcw_335 and
    // trcw_264 both open at frame 5 with thing16.
    return {
        // The hall: the side table, the chest of drawers, the roundel, the picture cabinet and the green
        // drawer.
        {"tea_58", pickupHolder({.shut = opener("aa"), .sets = "open1", .offers = {"thing1"}})},
        {"tea_304", displayCopy({.shows = {"thing1"}})},
        {"teacopy_287", pickupHolder({.shut = opener("ac"), .sets = "open6", .offers = gemsInChest})},
        {"jhljkl_jlk_90", pickupHolder({.sets = "open6", .offers = gemsInChest})},
        {"coin_61", onFrame(3, {offer({"thing3"}), showMatchedTiles()})},
        {"GBH_273", onFrame(2, link("ab", "zoom5")) + onFrame(4, {offer({"thing4"}), showSolved("keypuz")})},
        {"shu_96", displayCopy({.openFrame = 3, .lock = "keypuz", .shows = {"thing4"}})},
        {"dr_86", steppedAnimation({.last = 3, .then = offer({"keya1", "keyb1"})})},

        // The gem board, the inner door, the plant and the lamp.
        {"kys_102", onFrame(3, offer({"thing8"}))},
        {"istdr_293", viewLink("aq", "zoom14")},
        {"istdr_33", innerDoor()},
        {"pot3_15", steppedAnimation({.last = 9, .step = 300ms, .then = offer({"thing10"})})},
        {"lampshade_312", viewLink("bd", "zoom21") + onFrame(3, lowerCover())},
        {"pala_318", lampBase()},

        // The clock's case and the exit.
        {"ghjhgk_41", viewLink("ea", "zoom27") + onFrame(2, runNeedles())},
        {"tv_326", viewLink("ea", "zoom27") + onFrame(2, {link("bv", "zoom28"), runNeedles()})},
        {"vgjhgj_353", viewLink("av", "zoom35")},
        {"triple_22", exitDoor()},

        // The bedchamber: the bed, the nightstand, the dresser, the desk, the trunk and the maze on the wall.
        {"draw_307", pickupHolder({.shut = opener("ca"), .sets = "open12", .offers = {"thing9"}})},
        {"draw_247", displayCopy({.shows = {"thing9"}})},
        {"nummm_310",
         pickupHolder({.shut = link("bc", "zoom19"), .lock = "numpuz", .offers = {"thing11", "thing12"}})},
        {"l_kl__254", displayCopy({.lock = "numpuz", .shows = {"thing11", "thing12"}})},
        {"vagzh_249",
         pickupHolder({.shut = link("bf", "zoom23"), .lock = "coldrawsol", .offers = {"thing13"}})},
        {"zlpcd_244", pickupHolder({.shut = opener("bv"), .sets = "open19", .offers = {"thing14"}})},
        {"case_259", pickupHolder({.shut = link("cb", "zoom30"), .lock = "boxpuz", .offers = {"thing15"}})},
        {"trcw_335", pickupHolder({.shut = link("fb", "zoom38"), .openFrame = 5, .offers = {"thing16"}})},
        {"trcw_264", displayCopy({.openFrame = 5, .shows = {"thing16"}})},

        // The item panels.
        {"vbmnb_n__205", panelContent({.opener = "aa1", .object = Casket, .offers = {"thing2"}})},
        {"hjlojklk_208", panelContent({.opener = "bb", .object = Scroll, .sets = "open13"})},
        {"bhjkjh_211", panelContent({.opener = "fa", .object = Map, .sets = "open21"})},
        {"gjuhg_237", panelContent({.opener = "ga", .object = Locket, .sets = "open26"})},
        {"hkjhk_214",
         onFrame(1, opener("ar")) + onFrame(3, {offer({"thing18", "thing19"}), onIcon(PuzzleBox, show(2))})},
    };
}

}  // namespace rooms::level6
