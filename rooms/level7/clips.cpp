#include "rooms/framework/patterns.h"
#include "rooms/framework/puzzles/press_in_order.h"
#include "rooms/framework/room.h"
#include "rooms/level7/level7.h"

namespace rooms::level7 {
namespace {

Frames unlockingDoor(std::string flag) {
    return steppedAnimation(
        {.last = 3, .then = {set(std::move(flag)), after(400ms, goTo("bg1"))}, .leavesCover = true});
}

Frames firebox(Step onceOpen, Step atLast) {
    return viewLink("g5", "zoom32") + viewLink("g6", "zoom33") + onFrame(2, std::move(onceOpen)) +
           steppedAnimation({.first = 3, .last = 5, .then = std::move(atLast)});
}

Frames lantern() {
    return onFrame(1, opener("a6")) + onFrame(2, {set("open3"), targets({"hitstobj2"})}) +
           steppedAnimation({.first = 3, .last = 5, .then = link("b1", "zoom13")});
}

Frames cableCar() {
    // The hut's run takes the cover over. If the view has been left there is no such run.
    const Step arrive = [](Room& room, Clip& car) {
        (car.removed() ? lowerCover() : show("way.lock1", 2))(room, room.clip());
    };
    return steppedAnimation({.last = 14, .then = after(400ms, arrive), .leavesCover = true});
}

Frames weatherRun() {
    // The barometer's puzzle marks a right hold with a glow; the lamp lights with it, and back at rest the
    // needle stays on the weather of the last right hold.
    const Step showStepsMade = [](Room&, Clip& run) {
        int made = 0;
        for (int step = 1; Clip* lamp = run.find(numbered("a", step)); ++step) {
            lamp->show(lamp->glow() ? 2 : 1);
            made += lamp->glow().has_value();
        }
        run.child("rest").show(made + 1);
    };
    return onFrame(1, showStepsMade);
}

}  // namespace

ClipKinds clips() {
    const Frames turningKey = steppedAnimation({.last = 4});
    const Frames openStoreDoor = onFrame(4, {link("d2", "zoom2"), restoreBarometer()});
    const Names inSafe{"thing8", "thing9", "rdbal1", "rdbal2"};
    return {
        // The hall: the stool, the bottle, the insect case, the pine-cone lamp and the lantern.
        {"stool_765", pickupHolder({.shut = opener("aa1"), .sets = "open1", .offers = {"thing3"}})},
        {"bttle_617", pickupHolder({.shut = opener("a1"), .sets = "open2", .offers = {"thing4"}})},
        {"gldnbx_594",
         pickupHolder({.shut = link("d5", "zoom9"), .openFrame = 3, .offers = {"thing6", "thing5"}})},
        {"ghkjh_873", steppedAnimation({.last = 4, .then = offer({"thing7"})})},
        {"lmp_670", displayCopy({.openFrame = 4, .shows = {"thing7"}})},
        {"lamp2_650", lantern()},

        // The round safe, the wrapped poster and the rowan board.
        {"move_744", pickupHolder({.lock = "btnchangepuz", .offers = inSafe})},
        {"uykhjljk_875", pickupHolder({.offers = inSafe})},
        {"imgshfl_739", onFrame(2, link("c1", "zoom17")) + onFrame(3, offer({"rdbal3", "rdbal4"}))},
        {"ssl_754", pickupHolder({.offers = {"thing11"}})},
        {"fghjkgh_895", displayCopy({.shows = {"thing11"}})},

        // The doors of the den and of the cold store.
        {"dor1_621", unlockingDoor("open8") + onFrame(4, restoreAerial())},
        {"ghkgh_892", viewLink("c2", "zoom38") + onFrame(4, {link("d1", "zoom1"), restoreAerial()})},
        {"hljk_911", unlockingDoor("open9")},
        {"dor1copy_687", viewLink("c3", "zoom39") + openStoreDoor},
        {"gjf_921", openStoreDoor},

        // The firebox with its two keyholes, and the front door with its three padlocks.
        {"fire_871", firebox(targets({"hitstobj17"}), offer({"thing16"}))},
        {"jkl_jk_l_655", firebox({}, hideTaken({"thing16"}))},
        {"hyujyu_662", turningKey},
        {"gfcjf_905", turningKey},
        {"door_768", viewLink("hg", "zoom36") + onFrame(4, endRoom())},
        {"GFVG_907", turningKey},
        {"gfhjgjg_909", turningKey},
        {"gfhjgfj_910", turningKey},

        // The den: the model cableway, its car and its summit hut, and the aerial.
        {"ss_628", onFrame(2, when("open14", {show("lock1", 4), hide("puz.key"), markOrder("puz")}))},
        {"key1_637", cableCar()},
        {"drrcopy_633", steppedAnimation({.last = 4, .then = {link("f1", "zoom40"), set("open14")}})},
        {"vt_622", flagFrame(2, "open17")},

        // The cold store: the barometer, the dresser's drawer, the chalet cabinet and the frozen tub.
        {"cjk_724", onFrame(3, {offer({"thing12"}), show("a", 2)})},
        {"weather_run", weatherRun()},
        {"solvre_688",
         pickupHolder({.shut = link("f2", "zoom25"), .offers = {"ball1", "ball2", "ball3", "thing15"}})},
        {"sec_704", pickupHolder({.shut = link("g1", "zoom30"), .openFrame = 3, .offers = {"thing14"}})},
        {"gls_696", steppedAnimation({.last = 7, .then = offer({"thing17"})})},

        // The item panels. The sketch's stands from the start, so its clue counts as seen from the start.
        {"fgvj_842", panelContent({.opener = "aa", .object = Knapsack, .offers = {"thing2"}})},
        {"ghjfj_845", flagFrame(1, "open11")},
        {"ghkhjklhj_847", panelContent({.opener = "d4", .object = Logbook, .sets = "open12"})},
        {"dfhfhg_850", panelContent({.opener = "pt", .object = KeyTin, .offers = family("key", 1, 3)})},
    };
}

}  // namespace rooms::level7
