/*
 * Lists the views of level 5 and the presses that change its furniture without an object. Each
 * shared piece is a restore step tied to a flag, and a press often sets the flag and then runs
 * that same step, so the piece changes at once and looks the same on later visits. The hatch takes
 * several views: s18 draws the bolt and sets ph8, without which the crank does not work in s13,
 * and the crank sets ph16.
 */
#include "rooms/framework/early.h"
#include "rooms/level5/level5.h"

namespace rooms::level5 {
namespace {

/// A thing that answers one press on each visit.
Step once(const std::string& path, Step step) {
    // Disarming comes first, so the path no longer listens while the step's timers run.
    // openTissues waits 300 ms before it goes to s15, and a second press in that gap starts
    // nothing.
    return arm(path, {disarm(path), std::move(step)});
}

}  // namespace

std::vector<View> views() {
    const Names bg1array{"", "s1", "s3", "s4", "s7", "s10", "s12", "s13", "s19", "s22", "s24"};

    // Furniture that is restored in more than one view. At the edge of a close-up, it follows the flags
    // itself.
    const Step duster = hideTaken({"object1"});
    const Step cupboard = restore("cupboard.left1", "ph6", 2);
    const Step mirror = restore("mirror_mc", "ph1", 2);
    const Step hotTap = restore("pasion.r_mc", "ph1", 10);
    const Step chest{restore("self.drw1", "ph15", 2), restore("self.drw2", "ph4", 2)};
    // The same flag shows frame 4 here but frame 3 on g_dr in s8, because the two are different
    // clips.
    const Step cabinet = restore("glass_mc.g_mc", "ph12", 4);
    const Step washstand = restore("wash1.wash_mc", "ph22", 2);
    const Step table{restore("table_mc.drw1", "ph11", 2), restore("table_mc.drw2", "ph14", 2)};
    const Step tissues = restore("tissue", "ph2", 3);
    // The slide and the cog share ph16 because one use of the crank moves both. The lid's flag,
    // ph17, is not needed here: the slide's own clip restores top_mc when it shows frame 3.
    const Step hatch{restore(Bolt, "ph8", 5), restore(Slide, "ph16", 3), restore(Cog, "ph16", 3),
                     hideTaken({Slide + ".b_mc.object7"})};
    const Step tub = restore("tub", "ph7", 5);
    const Step duck = restore("duck_mc", "ph3", 2);
    // The cot has two stages: a press in s22 sets ph9 and brings it to frame 2, where it takes the
    // duster, and the duster sets ph10 and leaves it at frame 5.
    const Step cot = restore("cot", {{"ph9", 2}, {"ph10", 5}});
    const Step door = showKeys({"ph18", "ph19", "ph20"});

    // ph1 must be set before mirror runs, since mirror looks at that flag. The tap is played here,
    // while later visits restore it straight at frame 10.
    const Step runHotTap = once("pasion.r_mc", {set("ph1"), mirror, play("pasion.r_mc", 2)});
    const Step openTissues = once("tissue", {show("tissue", 2), after(300ms, {set("ph2"), goTo("s15")})});
    // An open basin must not listen: presses on what is in it would send it back to this frame.
    const Step basin = restore("wash_mc", "ph22", 2);
    // The flag comes before basin for the same reason: basin changes nothing until ph22 is set.
    const Step uncoverBasin = once("wash_mc", {set("ph22"), basin});

    return {
        earlyMainView(bg1array, {duster, hideTaken({"object4"}), cupboard, mirror, hotTap, chest, cabinet,
                                 washstand, table, tissues, hatch, tub, duck, cot, door}),
        {"s1", "pg1", {linkUntil("hits1", "s2", "ph6"), offer({"object1"}), cupboard}},
        {"s2", "s1"},  // puz1
        {"s3", "pg1", {runHotTap, duster, mirror, hotTap}},
        {"s4", "pg1", {linkUntil("hits2", "s5", "ph15"), linkUntil("hits3", "s6", "ph4"), chest}},
        {"s5", "s4"},  // puz4
        {"s6", "s4", targets({"drw1.hole_mc"})},
        {"s7", "pg1", {linkUntil("hits4", "s8", "ph12"), cabinet}},
        {"s8", "s7", {targets({"g_dr.key_hit"}), restore("g_dr", "ph12", 3)}},
        {"s9", "s7", set("ph13")},  // the flasks
        {"s10", "pg1", {link("hits5", "s11"), offer({"object4"}), washstand}},
        {"s11", "s10", when("ph22", basin, uncoverBasin)},
        {"s12", "pg1", {linkUntil("hits6", "s16", "ph11"), linkUntil("hits7", "s17", "ph14"), table}},
        {"s13",
         "pg1",
         {link("hits8", "s18"), when("ph2", tissues, openTissues), targets({Slide + ".pre_mc"}), hatch}},
        {"s14", "s13", offer({"box_mc.object7"})},
        {"s15", "pg1", {offer({"object6"}), hatch}},
        {"s16", "s12"},  // puz2
        {"s17", "s12"},  // puz3
        {"s18", "s13", {once("h_mc", {set("ph8"), play("h_mc", 2)}), restore("h_mc", "ph8", 5)}},
        {"s19", "pg1", {targets({"tub"}), tub}},
        {"s20", "s19", offer({"tub.object5"})},
        {"s21", "s22", {once("duck_mc", {set("ph3"), duck}), duck}},
        {"s22", "pg1", {link("hits9", "s21"), once("cot.hit_mc", {set("ph9"), cot}), duck, cot}},
        {"s23", "s24", {inside("door_mc", targets(family("k", 1, 3))), tissues, door}},
        {"s24", "pg1", {link("hits10", "s23"), tissues, duster, mirror, hatch, door}},
        endView(),
    };
}

}  // namespace rooms::level5
