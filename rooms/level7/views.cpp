/*
 * Builds the table of the level's views, each with the view it hangs from and the step that
 * dresses it on entry. Flags decide what an entry shows, so progress made in a close-up also
 * appears in the hall, the den or the cold store. Looks used in several views are named once and
 * reused, while two helpers prepare the sockets that can be filled in any sequence.
 */
#include "rooms/framework/steps.h"
#include "rooms/level7/level7.h"

namespace rooms::level7 {
namespace {

// All four sockets become targets first, and those already filled are then hidden, as
// berrySocket() does when a berry goes in. With use5 set, sockets 4, 6 and 7 remain.
Step berrySockets() {
    std::vector<Step> steps;
    for (int target = 4; target <= 7; ++target) {
        const std::string socket = numbered("ball.hitstobj", target);
        steps.push_back({targets({socket}), when(numbered("use", target), hide(socket))});
    }
    return Step(std::move(steps));
}

// Filled cups are left out rather than hidden, in line with aerialCup(), which only disarms them.
// With use13 set, cups 12 and 14 become targets.
Step emptyAerialCups() {
    std::vector<Step> steps;
    for (int target = 12; target <= 14; ++target)
        steps.push_back(when(notSet(numbered("use", target)), targets({numbered("stand.hitstobj", target)})));
    return Step(std::move(steps));
}

}  // namespace

std::vector<View> views() {
    // The position in the list is the number of the hotspot, with slot 0 keeping the two aligned.
    // Slots 1 to 13 serve the hall, 14 to 17 the den and 18 to 21 the cold store, so a name
    // inserted in the middle would shift the later rooms.
    const Names bg1array{"",       "zoom3",  "zoom5",  "zoom6",  "zoom7",  "zoom10", "zoom12", "zoom15",
                         "zoom16", "zoom18", "zoom19", "zoom20", "zoom37", "zoom41", "zoom27", "zoom26",
                         "zoom23", "zoom21", "zoom29", "zoom35", "zoom22", "zoom24"};

    // Things that show in more than one view.
    const Step stool = restore("chair", "open1", 2);
    const Step bottle = restore("bottle", "open2", 2);
    const Step insectCase = restore("insects", "open10", 3);
    const Step coneLamp = restore("lamp", "use1", 4);
    // Using the matches shows frame 3, the start of a run that ends at 5; an entry with use2 set
    // goes straight to that end.
    const Step lantern = restore("lytlamp", {{"open3", 2}, {"use2", 5}});
    const Step roundSafe = restore("btncircle", "open6", 2);
    const Step poster = restore("paper", {{"use3", 2}, {"open7", 3}});
    // Frame 3 is for views that show the rowan from outside. Its own close-up, zoom18, restores
    // the same clip to frame 2, so it cannot use this step.
    const Step rowan{showBerries(), restore("ball", allBerriesSet(), 3)};
    const Step denDoor = restore("room1", "open8", 4);
    const Step storeDoor = restore("room2", "open9", 4);
    const Step leftKeyhole = restore("key1", "use15", 4);
    const Step rightKeyhole = restore("key2", "use16", 4);
    // The keyholes sit inside the firebox clip here, but zoom32 and zoom33 hold them directly,
    // which is why the two keyhole steps stay separate from the wrapper. Both keys give frame 2,
    // and the tongs give frame 5.
    const Step firebox{inside("firebox", {leftKeyhole, rightKeyhole}),
                       restore("firebox", {{bothFireKeysTurned(), 2}, {"use17", 5}})};
    // Left without a wrapper because zoom36 holds the locks directly, while the hall and zoom41
    // reach them through the door.
    const Step padlocks{restore("lock1", "use19", 4), restore("lock2", "use20", 4),
                        restore("lock3", "use21", 4)};
    const Step cableway = restore("way", "use11", 2);
    const Step drawer = restore("draw1", "open15", 2);
    const Step chalet = restore("home", "open18", 3);
    // The hot stone starts the tub at frame 3, and a later entry shows it at frame 7.
    const Step tub = restore("water", "use18", 7);

    const Step hall{hotspots("hit", bg1array, 1, 13), hideTaken({"thing1"}), stool, coneLamp, lantern,
                    roundSafe, poster,
                    // A door's run leads here with the cover still up.
                    when("open8", lowerCover()), denDoor, when("open9", lowerCover()), storeDoor, rowan,
                    bottle, insectCase, firebox, inside("door", padlocks)};
    const Step den{hotspots("hit", bg1array, 14, 17), cableway, restoreAerial(), hideTaken({"thing18"})};
    const Step store{hotspots("hit", bg1array, 18, 21), drawer, chalet, tub, restoreBarometer()};

    // The number in a hitstobj name is the target number in uses(), and the two must change
    // together. zoom37, zoom41 and zoom27 are also where finish() sends the player, so their
    // restore steps are what reveals the open firebox, the open door and the working television.
    return {
        // The hall
        {"bg1", "", hall},
        {"zoom3", "bg1", offer({"thing1"})},  // the boot bench
        {"zoom5", "bg1", stool},
        {"zoom6", "bg1", insectCase},
        {"zoom7", "bg1", bottle},
        {"zoom9", "bg1", {targets({"insects.hitstobj10"}), restore("insects", "use10", 2)}},  // puz
        {"zoom10", "bg1", {link("a3", "zoom11"), coneLamp}},
        {"zoom11", "bg1", {targets({"lamp.hitstobj1"}), coneLamp}},
        {"zoom12", "bg1", lantern},
        {"zoom13", "bg1"},             // the lit lantern's pane
        {"zoom15", "bg1", roundSafe},  // btnchangepuz
        {"zoom16", "bg1", {targets({"paper.hitstobj3"}), poster}},
        {"zoom17", "bg1"},  // picsol
        {"zoom18", "bg1", {berrySockets(), showBerries(), restore("ball", allBerriesSet(), 2)}},
        {"zoom19", "bg1", {denDoor, poster}},
        {"zoom38", "bg1", targets({"room1.hitstobj8"})},
        {"zoom20", "bg1", {storeDoor, rowan}},
        {"zoom39", "bg1", targets({"room2.hitstobj9"})},
        {"zoom37", "bg1", firebox},
        {"zoom32", "zoom37", {targets({"key1.hitstobj15"}), leftKeyhole}},
        {"zoom33", "zoom37", {targets({"key2.hitstobj16"}), rightKeyhole}},
        {"zoom41",
         "bg1",
         {inside("door", padlocks), restore("door", allPadlocksOpen(), 4), rowan, storeDoor}},
        {"zoom36", "bg1", {targets({"lock1.hitstobj19", "lock2.hitstobj20", "lock3.hitstobj21"}), padlocks}},

        // The den
        {"zoom1", "bg1", den, "back_btn1"},
        {"zoom21", "zoom1", offer({"thing18"})},                       // the piste map
        {"zoom23", "zoom1", {targets({"way.hitstobj11"}), cableway}},  // keywaypuz
        {"zoom40", "zoom1"},                                           // inside the summit hut
        {"zoom26", "zoom1", {emptyAerialCups(), showBalls()}},
        {"zoom27", "zoom1", restore("tv", allBallsSet(), 4)},

        // The cold store
        {"zoom2", "bg1", store, "back_btn1"},
        {"zoom22", "zoom2", {targets({"degree.hitstobj22"}), restoreBarometer()}},  // quickpuz
        {"zoom24", "zoom2", drawer},
        {"zoom25", "zoom2"},  // drawsol
        {"zoom29", "zoom2", chalet},
        {"zoom30", "zoom2"},  // homepuz
        {"zoom35", "zoom2", {targets({"water.hitstobj18"}), tub}},

        // No play reaches these.
        {"zoom4", "bg1"},
        {"zoom8", "bg1"},
        {"zoom14", "bg1"},
        {"zoom28", "zoom1"},
        {"zoom31", "bg1"},
        {"zoom34", "bg1"},
    };
}

}  // namespace rooms::level7
