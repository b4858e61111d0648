/*
 * Lists the level's views, each with the view it returns to and the steps that match it to the
 * flags. Steps for furniture seen from several places are built once and shared, so a drawer
 * opened in a close-up is also open from across the attic. Some views set flags merely by being
 * entered: "s2", "s3" and "s10" record the clues that the locks in puzzles() take as their gates.
 */
#include "rooms/framework/early.h"
#include "rooms/level2/level2.h"

namespace rooms::level2 {

// A locked piece of furniture takes two views, the close-up and the lock beneath it. `linkUntil`
// joins them until the lock is solved: "s11" leads to "s12" until puzzle1 sets "ph5".
std::vector<View> views() {
    // A view's position here is its hotspot number, whatever its name says: "s7" is sixth. Views
    // left out, such as "s6" and "s12", are entered from another close-up.
    const Names bg1array{"",    "s1",  "s2",  "s3",  "s4",  "s5",  "s7",  "s10", "s11",
                         "s13", "s15", "s16", "s17", "s19", "s24", "s26", "s29"};

    // Furniture that is restored in more than one view. At the edge of a close-up, it follows the flags
    // itself.
    const Step computer = restore("m_mc", "ph6", 2);
    // Frame 5 also serves once the fish has been netted: the tank's own code on that frame moves
    // on to 7 when "ph18" is set.
    const Step tank = restore("fish_mc", "ph16", 5);
    const Step safe = restore("gbox_mc", "ph28", 2);
    const Step bureau = restore("berow1.berow2", "ph8", 2);
    const Step sewingChest = restore("hole_mc.drw_h", "ph20", 3);
    // The pole has a different path here than in the attic, where it is `b_mc.object9`, so each
    // place has to hide its own copy once it is taken.
    const Step stand = hideTaken({"stick_mc.object9"});
    const Step door = showKeys({"ph23", "ph24", "ph25"});

    // The locker opens in two stages. "ph19" brings it to frame 3 and reveals `hitms`, the way to
    // "s23"; the lock beyond that view sets "ph15", which brings it to frame 4.
    const Step attic{hideTaken({"object1", "b_mc.object9"}),
                     restore("dr2", "ph5", 2),
                     restore("net_mc", "ph14", 2),
                     restore("drw_l", "ph17", 2),
                     restore("locker", {{"ph19", 3}, {"ph15", 4}}),
                     setVisible("hitms", "ph19"),
                     link("hitms", "s23"),
                     computer,
                     tank,
                     safe,
                     bureau,
                     sewingChest,
                     door};
    // With the empty entry at index 0, hitm1 leads to "s19" and hitm4 to "s28", the door from
    // near.
    const Step doorCorner{hotspots("hitm", {"", "s19", "s24", "s26", "s28"}, 1, 4), bureau, stand,
                          sewingChest, door};
    // The flag must be set before `bureau` runs, because `bureau` reads it. In the other order the
    // press would leave the drawer looking shut.
    const Step pullDrawer = arm("berow1.berow2.hitk_mc", {set("ph8"), bureau});

    // Each lock's view returns to the same view that its puzzle goes to when solved, such as "s18"
    // to "s23", so backing out and succeeding end in the same place.
    return {
        earlyMainView(bg1array, attic),
        {"s1", "pg1", offer({"object1"})},  // the beanbag
        {"s2", "pg1", set("ph1")},          // the window
        {"s3", "pg1", set("ph2")},          // the dartboard
        {"s4", "pg1", {targets({"fish_mc"}), tank}},
        {"s5", "pg1", {linkUntil("hits1", "s6", "ph28"), safe}},
        {"s6", "s5"},                                                                        // dial
        {"s7", "pg1", {linkUntil("hits2", "s8", "ph17"), restore("dr.cl_drw", "ph17", 2)}},  // the sideboard
        {"s8", "s7"},                                                                        // puzzle4
        {"s10", "pg1", set("ph3")},                                                          // the pinboard
        {"s11", "pg1", {linkUntil("hits3", "s12", "ph5"), restore("dr.dr1", "ph5", 2)}},     // the nightstand
        {"s12", "s11"},                                                                      // puzzle1
        {"s13", "pg1", {linkUntil("hits4", "s14", "ph14"), restore("x_mc.drw1", "ph14", 2)}},  // the desk
        {"s14", "s13"},                                                                        // puzzle2
        {"s15", "pg1", {targets({"m_mc"}), computer}},
        {"s16", "pg1", restore("c_mc.billow_mc", "ph7", 2)},
        {"s17", "pg1", {targets({"locker"}), restore("locker", "ph19", 3)}},
        {"s18", "s23"},  // puzzle3
        {"s19", "pg1", {pullDrawer, bureau}},
        {"s23", "pg1", {linkUntil("hitf", "s18", "ph15"), restore("locker", "ph15", 2)}},
        {"s24", "pg1", {link("hits5", "s25"), stand}},
        {"s25", "s24", offer({"stick_mc.object9"})},
        {"s26", "pg1", {linkUntil("hits6", "s27", "ph20"), sewingChest}},
        {"s27", "s26", targets({"hole_mc"})},
        {"s28", "s29", {inside("door_mc", targets(family("k", 1, 3))), door}},
        {"s29", "pg1", doorCorner},
        endView(),

        // No play reaches these.
        {"s9", "pg1"},
        {"s20", "pg1"},
        {"s21", "pg1"},
        {"s22", "pg1"},
    };
}

}  // namespace rooms::level2
