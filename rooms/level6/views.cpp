/*
 * Builds the table of the level's views, each with the view it hangs from and the step that
 * dresses it on entry. The steps work from flags alone, so a view that is entered again shows what
 * play has already changed. Looks needed in several views are built once as named steps and
 * reused, which keeps the hall and its close-ups in agreement.
 */
#include "rooms/framework/steps.h"
#include "rooms/level6/level6.h"

namespace rooms::level6 {

std::vector<View> views() {
    // The position in the list is the number of the hotspot, and slot 0 only keeps the two
    // aligned. Slots 1 to 15 serve the hall and 16 to 22 the bedchamber, so hit16 belongs to
    // zoom15. Slots 7 and 13 both hold zoom20, the lamp. Inserting a name in the middle would
    // shift all later hotspots.
    const Names bg1array{"",       "zoom2",  "zoom3",  "zoom4",  "zoom6",  "zoom7",  "zoom8",  "zoom20",
                         "zoom10", "zoom11", "zoom12", "zoom13", "zoom17", "zoom20", "zoom26", "zoom34",
                         "zoom15", "zoom18", "zoom22", "zoom29", "zoom37", "zoom32", "zoom33"};

    // Furniture that shows in more than one view.
    const Step sideTable = restore("draw1", "open1", 2);
    // The pairs go from the earlier stage to the later: use1 gives frame 2 and open3 gives frame
    // 3.
    const Step roundel = restore("circle", {{"use1", 2}, {"open3", 3}});
    const Step greenDrawer = restore("greendraw", "use3", 3);
    const Step chest = restore("draw3", "open6", 2);
    // Frame 3 is also where gemSocket() takes the board 400 ms after the last gem; on entry it is
    // shown without that wait.
    const Step gemBoard{showGems(), restore("keys", allGemsSet(), 3)};
    const Step innerDoor = restore("roomdoor", "open15", 4);
    // Using the can shows frame 2 of the pot, while a later entry goes straight to frame 9.
    const Step plant = restore("pot", "use5", 9);
    // This follows open17, not the two fuse flags, because open17 is set only when the delayed
    // lighting step has run.
    const Step lamp = restore("lamp", "open17", 3);
    const Step clockCase = restore("locker", "open24", 2);
    const Step bed = restore("cot", "open12", 2);
    const Step nightstand = restore("nodraw", "open14", 2);
    const Step dresser = restore("coldraw", "open23", 2);
    const Step desk = restore("draw2", "open19", 2);
    const Step trunk = restore("box", "open20", 2);
    const Step maze = restore("puz", "open25", 5);
    // Shared so that the hall hides exactly the gems that the lamp's view offers.
    const Names gemsByLamp{"keyb3", "keyc1", "keyc2"};

    const Step disarmHall = [](Room&, Clip& room) {
        for (const std::string& hotspot : family("hit", 1, 15)) room.child(hotspot).disarm();
    };
    // The hotspots are set up first because later steps take some of them back: open15 hides
    // hit11, and open28 disarms all fifteen. Placed ahead of the setup, those steps could be
    // undone by it.
    const Step hall{hotspots("hit", bg1array, 1, 15),
                    sideTable,
                    roundel,
                    greenDrawer,
                    chest,
                    innerDoor,
                    plant,
                    lamp,
                    gemBoard,
                    showSeals(),
                    clockCase,
                    restore("keypuz", {{"use2", 2}, {"open4", 3}}),
                    when("open15", hide("hit11")),
                    hideTaken(gemsByLamp + Names{"keya2", "keya3", "keya4", "keyb2"}),
                    when("open28", {show("door", 21), disarmHall, raiseCover()})};
    const Step bedchamber{hotspots("hit", bg1array, 16, 22),
                          bed,
                          nightstand,
                          dresser,
                          desk,
                          trunk,
                          maze,
                          hideTaken({"thing17"})};

    // The number in a hitstobj name is the target number of the matching entry in uses(), so the
    // two must change together. Frame numbers hold only within one view: open4 puts "keys" on
    // frame 4 in zoom4, while a full gem board puts "keys" on frame 3 in zoom12.
    return {
        // The hall
        {"bg1", "", hall},
        {"zoom2", "bg1", sideTable},
        {"zoom3", "bg1", {targets({"circle.hitstobj1"}), roundel}},
        {"zoom4", "bg1", {targets({"keys.hitstobj2"}), restore("keys", {{"use2", 2}, {"open4", 4}})}},
        {"zoom5", "bg1"},  // keypuz
        {"zoom6", "bg1", {targets({"greendraw.hitstobj3"}), greenDrawer}},
        {"zoom7", "bg1", offer({"keyb2"})},            // the mantel
        {"zoom8", "bg1", offer({"keya2"})},            // the hearth
        {"zoom10", "bg1", offer({"keya3", "keya4"})},  // the armchair
        {"zoom11", "bg1", chest},
        {"zoom12", "bg1", {inside("keys", targets(family("hitstobj", 8, 21))), gemBoard}},
        {"zoom13", "bg1", {plant, sideTable, chest}},  // the corner by the inner door
        {"zoom14", "bg1", targets({"door.hitstobj4"})},
        {"zoom17", "bg1", {targets({"pot.hitstobj5"}), plant}},
        {"zoom20", "bg1", {lamp, offer(gemsByLamp)}},
        {"zoom21", "bg1", restore("bottom", "open22", 2)},  // the lamp's base
        {"zoom26", "bg1", clockCase},
        {"zoom27", "bg1"},  // nolockerpuz
        {"zoom28", "bg1"},  // the clock
        {"zoom34", "bg1", {showSeals(), innerDoor}},
        {"zoom35",
         "bg1",
         {inside("door", targets(family("hitstobj", 22, 24))), showSeals(),
          restore("door", allSealsSet(), 2)}},

        // The bedchamber
        {"zoom1", "bg1", bedchamber, "back_btn1"},
        {"zoom15", "zoom1", bed},
        {"zoom18", "zoom1", nightstand},
        {"zoom19", "zoom1"},  // numpuz
        {"zoom22", "zoom1", dresser},
        {"zoom23", "zoom1"},  // coldrawsol
        {"zoom29", "zoom1", trunk},
        {"zoom30", "zoom1"},                      // boxpuz
        {"zoom32", "zoom1", offer({"thing17"})},  // the window seat
        {"zoom33", "zoom1", desk},
        {"zoom37", "zoom1", maze},
        {"zoom38", "bg1"},  // linepuz

        // No play reaches these.
        {"zoom9", "bg1", offer(gemsByLamp)},
        {"zoom16", "bg1"},
        {"zoom24", "bg1"},
        {"zoom25", "bg1"},
        {"zoom31", "bg1"},
        {"zoom36", "bg1"},
    };
}

}  // namespace rooms::level6
