/*
 * Lists the views of level 4, whose furniture is described once and restored from flags in the
 * main view and in the close-ups. Some close-ups set a flag merely by being seen, and puzzles wait
 * for it: num2 needs both ph5 from the sales chart in s27 and ph6 from the chair in s19. The
 * puzzle's result then opens the drawer and ends the link to the puzzle's view, as ph9 does in s4.
 */
#include "rooms/framework/early.h"
#include "rooms/level4/level4.h"

namespace rooms::level4 {
namespace {

Step airConditioner() {
    std::vector<Step> switches;
    // Switch 1 follows ph22 and switch 6 follows ph27. Frame 4 is where a turned switch comes to
    // rest, 300 ms after it shows frame 3.
    for (int number = 1; number <= Switches; ++number)
        switches.push_back(restore(numbered("s", number), switchFlag(number), 4));
    // Restores, so that a late step that opens it shows it open in a view already shown.
    switches.push_back(restore("", "ph28", 2));
    return inside("ac_mc", Step(std::move(switches)));
}

}  // namespace

std::vector<View> views() {
    const Names bg1array{"",    "s1",  "s2",  "s4",  "s5",  "s6",  "s11", "s12", "s13",
                         "s17", "s18", "s19", "s21", "s23", "s26", "s27", "s8",  "s29"};

    // Furniture that shows in more than one view.
    const Step desk = inside("table_mc", {restore("drw1", "ph9", 2), restore("drw2", "ph1", 2)});
    const Step tower =
        inside("table", {restore("drw1", "ph10", 2), restore("drw2", "ph11", 2), restore("drw3", "ph12", 2)});
    // The numbers cross here: drw1, the left drawer, opens on ph20 from num6, and drw2 on ph19
    // from num5.
    const Step cupboard = inside("cupboard_mc", {restore("drw1", "ph20", 2), restore("drw2", "ph19", 2)});
    const Step laptop = restore("lap", "ph16", 3);
    // Frame 2 is enough even after the bulb is in: the lamp's own clip goes on from frame 2 to
    // frame 4 when ph4 is set.
    const Step lamp = restore("lamp_mc", "ph3", 2);
    const Step chair = restore("chair_mc", "ph17", 4);
    // The two bays fill on their own flags, but the safe opens on ph15, which is set only at the
    // end of its animation. Between the second battery and that moment both bays are full and the
    // safe is still shut.
    const Step safe =
        inside("box1", {restore("s1", "ph13", 2), restore("s2", "ph14", 2), restore("", "ph15", 3)});
    const Step door = showKeys(family("ph", 29, 31));
    const Step diary = hideTaken({"object1"});
    const Step newspaper = hideTaken({"chair_mc.object2"});

    const Step office{diary,    newspaper,        desk, lamp, tower, safe, laptop, chair,
                      cupboard, airConditioner(), door};
    const Step corner{link("hits9", "s28"), link("hits10", "s27"), link("hits11", "s26"),
                      link("hits12", "s23")};
    // The switches take the screwdriver only in s17 and only until ph28, which is set when all six
    // are on. The other views with the air conditioner just restore it.
    const Step armSwitches = when(notSet("ph28"), inside("ac_mc", targets(family("s", 1, Switches))));

    return {
        earlyMainView(bg1array, office),

        // The left wall
        {"s1", "pg1", set("ph8")},  // the world clocks
        {"s17", "pg1", {newspaper, armSwitches, airConditioner()}},
        {"s18", "pg1", {offer({"chair_mc.object2"}), airConditioner()}},
        {"s19", "pg1", {set("ph6"), targets({"chair_mc.hit"}), chair}},

        // The filing tower
        {"s11", "pg1", {linkUntil("hits4", "s14", "ph10"), tower}},
        {"s12", "pg1", {linkUntil("hits5", "s15", "ph11"), tower}},
        {"s13", "pg1", {linkUntil("hits6", "s16", "ph12"), tower}},
        {"s14", "pg1"},  // num1
        {"s15", "pg1"},  // num3
        {"s16", "pg1"},  // num4

        // The window
        {"s2", "pg1", link("hits1", "s3")},
        {"s3", "pg1", set("ph21")},  // through the telescope

        // The desk
        {"s4", "pg1", {linkUntil("hits2", "s9", "ph9"), desk}},
        {"s9", "pg1"},  // num2
        {"s5", "pg1", {inside("table_mc.drw2", arm("hit", {set("ph1"), show(2)})), desk}},
        {"s6", "pg1", {linkUntil("hits3", "s7", "ph16"), laptop}},
        {"s7", "pg1"},  // keyboard
        {"s21", "pg1", {inside("lamp_mc", arm("swtch", {set("ph3"), show(2)})), lamp}},
        {"s22", "s21", set("ph7")},  // the pad under the lamp

        // The cupboard and the door
        {"s29", "pg1", {corner, diary, cupboard, door}},
        {"s27", "pg1", set("ph5")},  // the sales chart
        {"s8", "pg1", {targets({"box1.hit1", "box1.hit2"}), safe}},
        {"s23", "pg1", {linkUntil("hits7", "s24", "ph19"), offer({"object1"}), cupboard}},
        {"s24", "pg1"},  // num5
        {"s26", "pg1", {linkUntil("hits8", "s25", "ph20"), cupboard}},
        {"s25", "pg1"},  // num6
        {"s28", "pg1", {inside("door_mc", targets(family("k", 1, 3))), door}},
        endView(),

        // No play reaches these.
        {"s10", "pg1"},
        {"s20", "pg1"},
    };
}

}  // namespace rooms::level4
