/*
 * Builds the table of views for the level: three walls, bg1 to bg3, joined by turn buttons, and
 * the close-ups, which mostly lead back to a wall. Clips, uses and locks set flags as the player
 * gets on; the entry steps here read those flags and put each clip on the frame that fits. A thing
 * seen both on a wall and in a close-up mostly shares one step, so the two agree.
 */
#include "rooms/framework/steps.h"
#include "rooms/level8/level8.h"

namespace rooms::level8 {
namespace {

/// A hotspot that opens a clip without any object, and is gone once it has.
Step opens(const std::string& hotspot, const std::string& clip, Condition open) {
    // Both halves end in the same look: the first on a click, the second on entry once the flag is
    // set. With never() only the click is left, as in z2, where sewingBasket restores the clip.
    return {arm(hotspot, {hide(hotspot), show(clip, 2)}),
            when(std::move(open), {hide(hotspot), show(clip, 2)})};
}

/// A target that is gone once the clip behind it is open.
Step yields(const std::string& target, const std::string& clip, Condition open) {
    // Frame 3, not 2, because frame 2 only starts the clip's run. The run sets its flag even if
    // the view is left midway, so a later entry goes straight to its end.
    return {targets({target}), when(std::move(open), {hide(target), show(clip, 3)})};
}

// The b flags, set by the uses, place single planets; the whole clip at the path moves to frame 3
// only when d23 to d25, set by the planet clips, all hold.
Step orrery(std::string path) {
    return inside(std::move(path), {restore("planet1_mc", "b11", 2), restore("planet2_mc", "b12", 2),
                                    restore("planet3_mc", "b13", 2), restore("", allPlanetsSet(), 3)});
}

}  // namespace

std::vector<View> views() {
    // The index is the hotspot's number, so the empty first name fills the unused place 0: hit1
    // leads to z2 and hit10 to z28.
    const Names bg1array{"", "z2", "z20", "z19", "z3", "z11", "z10", "z9", "z25", "z18", "z28"};
    const Names bg2array{"", "z15", "z22", "z12", "z13", "z7", "z24", "z8", "z6"};
    const Names bg3array{"", "z4", "z5", "z16", "z23", "z17", "z14", "z21"};

    // Things that show in more than one view.
    const Step diary = hideTaken({"stobj9"});
    const Step sewingBasket = restore("wel_mc", "d15", 2);
    // The states stand in order of progress, not of frame number, and the latest one reached
    // counts: with d33, d38 and d32 set but not d39, the inner clip shows frame 9.
    const Step heater = when(
        "b6", {show("heat_mc", 2),
               restore("heat_mc.heat1_mc", {{"d33", 11}, {"d38", 3}, {"d32", 9}, {"d39", 12}, {"d36", 10}})});
    const Step dog = restore("dog_mc", "d1", 2);
    const Step lamp = restore("lamp_mc", "d4", 2);
    const Step chart = restore("dust_mc", "d17", 3);
    // Star n has its own look on frame n + 1, the same sum as in the star uses: star 5 goes to
    // frame 6.
    const Step starBoard = inside(
        "puzzle", {restore("star1", "d26", 2), restore("star2", "d27", 3), restore("star3", "d28", 4),
                   restore("star4", "d29", 5), restore("star5", "d30", 6), restore("", allStarsSet(), 2)});
    // The lock in z26 sets d5 and then goes to z16, so it is this step that opens the bag there.
    const Step satchel = restore("bag_mc", "d5", 3);
    const Step mat = restore("mat_mc", "d14", 4);
    const Step globeCase = restore("wo_mc.wo1_mc", "d18", 2);
    // Used in z29 too, where the door clip ends the room on frame 4.
    const Step door = restore("door_mc", "d37", 4);

    // The nesting doll opens on frame 4 here but on frame 2 in its close-up z3, both from d7.
    const Step doorWall{hotspots("hit", bg1array, 1, 10),   diary,
                        restore("rock_mc.pom_mc", "d7", 4), sewingBasket,
                        restore("wind_mc", "d19", 3),       heater};
    const Step deskWall{
        hotspots("bg2hit", bg2array, 1, 8), dog, lamp, chart, orrery("hot_mc.hot1_mc"), starBoard,
        restore("box_mc", "d31", 3)};
    const Step bedWall{hotspots("bg3hit", bg3array, 1, 7),
                       restore("rock1_mc.ro2_mc.ro3_mc", "d2", 2),
                       restore("rock1_mc.ro2_mc.ro4_mc", "d3", 2),
                       satchel,
                       mat,
                       restore("pillow_mc", "d16", 3),
                       globeCase};

    return {
        {.label = "bg1", .entry = doorWall, .turns = {{"nextbtn", "bg2"}}},
        {"z2", "bg1", {opens("wel_hit", "wel_mc", never()), sewingBasket}},
        {"z3", "bg1", opens("doll_hit", "be_mc.be1_mc", "d7")},
        {"z9", "bg1", yields("window_hit", "wind_mc", "d19")},
        {"z10", "bg1"},                     // the coat pegs
        {"z11", "bg1", diary},              // the upper shelf
        {"z18", "bg1", offer({"stobj9"})},  // the lower shelf
        {"z19", "bg1"},                     // the crate of bricks
        {"z20", "bg1"},                     // the bench under the window
        {"z28", "bg1", {targets({"heat_mc"}), diary, heater}},
        {"z25", "bg1", {targets({"door_hit"}), when("b22", hideBack()), door}},
        {"z29", "", door},  // the way out

        {.label = "bg2", .entry = deskWall, .turns = {{"prevbtn", "bg1"}, {"nextbtn", "bg3"}}},
        {"z6", "bg2"},  // the telescope
        {"z7", "bg2", {targets({"pla1_hit", "pla2_hit", "pla3_hit"}), orrery("planet_mc")}},
        {"z8", "bg2", dog},
        {"z12", "bg2"},  // the jug on the desk
        {"z13", "bg2", {targets({"dust_hit"}), chart}},
        {"z15", "bg2", {arm("switch_hit", show("lamp_mc", 2)), lamp}},
        {"z22", "bg2", yields("star_hit", "box_mc", "d31")},
        {"z24", "bg2", {inside("puzzle", targets(family("star", 1, 5))), starBoard}},

        {.label = "bg3", .entry = bedWall, .turns = {{"prevbtn", "bg2"}}},
        {"z4", "bg3", yields("pillow_hit", "pillow_mc", "d16")},
        {"z5", "bg3", {linkUntil("pzhit2", "z27", "d18"), restore("filt_mc", "d18", 2)}},
        {"z27", "z5"},  // pu2
        {"z14", "bg3", opens("drw_hit", "roc_mc", "d2")},
        {"z16", "bg3", {linkUntil("bag_hit", "z26", "d5"), satchel}},
        {"z26", "z16"},             // pu1
        {"z17", "bg3", globeCase},  // the workbench
        {"z21", "bg3", mat},
        {"z23", "bg3", opens("brw_hit", "berow_mc", "d3")},
    };
}

}  // namespace rooms::level8
