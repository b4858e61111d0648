/*
 * Lists the views of level 3 with the steps that set them up. Furniture seen from several places
 * is built once as a step and shared, so the main view, the corner by the door and the close-ups
 * follow the same flags. Looking at a clue can set a flag too: the vases in s20 set ph1, which
 * gates win1, and win1 sets ph2, which opens the sideboard's left drawer.
 */
#include "rooms/framework/early.h"
#include "rooms/level3/level3.h"

namespace rooms::level3 {
namespace {

/// The sideboard's two drawers.
Step sideboard(const std::string& name, std::string leftDrawer = "drw1") {
    // ph2 and ph17 are the results of win1 and win4. The left drawer goes by drw in s8 and by drw1
    // in the other views.
    return inside(name + ".table1", {restore(std::move(leftDrawer), "ph2", 2), restore("drw2", "ph17", 2)});
}

/// The cabinet and the cup that stands on it. Its parts have other names from near than from afar.
Step cabinet(std::string name, std::string shelves, std::string hiddenDrawer) {
    const Step drawers{restore("dr1", "ph4", 2), restore("dr2", "ph20", 4), restore("dr3", "ph15", 2),
                       restore(std::move(hiddenDrawer), "ph6", 2)};
    // The drawers and object3 lie inside the shelves, while the cup is a child of the cabinet
    // itself. That is why s20 can arm self_mc.cup without naming the shelves.
    return inside(std::move(name),
                  {restore("cup", "ph5", 5), inside(std::move(shelves), {drawers, hideTaken({"object3"})})});
}

/// The cup falls in the main view, which takes no tap meanwhile.
Step cupfun() {
    const std::string cover = earlyForm().panels.cover;
    // The cup shows frames 2, 3, 4 and 5 at 500, 600, 700 and 800 ms, and 5 is also where
    // cabinet() restores it once ph5 is set. Both alternatives of the last step contain this one,
    // so whichever runs, ph5 is set and the cover comes down again.
    const Step landed{set("ph5"), lowerCover(cover)};
    return {goTo("pg1"), raiseCover(cover),
            inside("table.cup", {after(500ms, show(2)), after(600ms, show(3)), after(700ms, show(4))}),
            afterOn("table.cup", 800ms, {landed, show(5)}, landed)};
}

}  // namespace

std::vector<View> views() {
    const Names bg1array{"", "s1", "s2", "s3", "s5", "s6", "s8", "s11", "s12", "s14", "s15", "s22"};
    // The position is the hotspot's number, and the blank at 0 lets the count start at 1. So
    // zoomUntil(3, "ph2") links hits3 to s9 until ph2 is set, and zooms(10, 13) covers s21, s14,
    // s15 and s12. Inserting a name would shift the hotspots after it.
    const Names zoomarray{"",    "s4",  "s7",  "s9",  "s10", "s20", "s19",
                          "s18", "s17", "s16", "s21", "s14", "s15", "s12"};
    const auto zooms = [&](int first, int last) { return hotspots("hits", zoomarray, first, last); };
    const auto zoomUntil = [&](int number, Condition open) {
        return linkUntil(numbered("hits", number), zoomarray.at(number), std::move(open));
    };

    // Furniture that is restored in more than one view. At the edge of a close-up, it follows the flags
    // itself.
    const Step sofa = restore("sofa", "ph7", 5);
    const Step cotton = restore("cotton_mc", "ph16", 4);
    const Step pot = restore("pot", "ph19", 4);
    const Step dialBox = inside("gbox_mx", when("ph24", {hide("rot_mc"), show("gbox_mc", 2)}));
    const Step television =
        inside("tv_mc", {restore("s1", "ph21", 2), restore("s2", "ph22", 2), restore("", "ph23", 2)});
    const Step nearCabinet = cabinet("tab1", "tab2", "win_mc");
    const Step door = showKeys({"ph34", "ph25", "ph26"});
    const Step doorCorner{sideboard("table_mc"), cabinet("table", "self", "window_mc"), pot, television,
                          door};

    // Disarms before anything else, so a second press does nothing. Once ph6 is set, s19 shows the
    // open drawer instead of arming it again.
    const Step hid_drfun = inside("hid_dr", arm("", {disarm(""), set("ph6"), show(2)}));

    return {
        earlyMainView(bg1array, {doorCorner, sofa, cotton, dialBox}),
        {"s1", "pg1", {targets({"sofa.hole"}), sofa}},
        {"s2", "pg1", set("ph3")},  // the sunburst clock
        {"s3", "pg1", {zoomUntil(1, "ph24"), dialBox}},
        {"s4", "s3"},  // dial
        {"s5", "pg1", {targets({"cotton_mc.hit_mc"}), cotton}},
        {"s6", "pg1", {zoomUntil(2, "ph23"), television}},
        {"s7", "s6", {targets({"tv_mc.s1", "tv_mc.s2"}), television}},
        {"s8", "pg1", {zoomUntil(3, "ph2"), sideboard("table", "drw"), television}},
        {"s9", "s8"},    // win1
        {"s10", "s11"},  // win4
        {"s11", "pg1", {zoomUntil(4, "ph17"), sideboard("table")}},
        {"s12", "pg1", {targets({"pot.pot_mc"}), pot, sideboard("table")}},
        {"s14", "pg1", {zooms(5, 6), offer({"tab1.tab2.object3"}), nearCabinet}},
        {"s15", "pg1", {zoomUntil(7, "ph4"), zoomUntil(8, "ph20"), zoomUntil(9, "ph15"), nearCabinet}},
        {"s16", "s15"},  // win3
        {"s17", "s15", targets({"dr2.keyhit"})},
        {"s18", "s15"},  // win2
        {"s19", "s14", when("ph6", show("hid_dr", 2), hid_drfun)},
        {"s20",  // the vases
         "s14",
         {set("ph1"), cabinet("self_mc", "self", "window_mc"),
          when(notSet("ph5"), arm("self_mc.cup", cupfun()))}},
        {"s21", "s22", {inside("door_mc", targets(family("k", 1, 3))), door}},
        {"s22", "pg1", {zooms(10, 13), doorCorner}},
        endView(),

        // No play reaches this.
        {"s13", "pg1"},
    };
}

}  // namespace rooms::level3
