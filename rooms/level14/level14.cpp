/*
 * Ties a room's views, item uses and clip behaviours together through named flags. Using an object
 * on a target sets a flag such as "oiled", and the clip that owns the target maps the same flag to
 * a frame, so its state is still right on a later visit. The lamp and the clockwork can be
 * finished in either order, but BuoyLock's gate waits for both "lit" and "wound". Its success sets
 * "lockerOpen", the locker then offers the hatch key, and the hatch's animation ends the room.
 */
#include "rooms/level14/level14.h"

#include "rooms/framework/late.h"
#include "rooms/framework/puzzles/combination_lock.h"
#include "rooms/framework/puzzles/press_in_order.h"

namespace rooms::level14 {
namespace {

// Entering "ship" is what sets "sawSignal", the gate of FlagLock, so the sea chest can't be solved
// before the player has looked through the telescope.
std::vector<View> views() {
    // The empty entry fills index 0, so that hit1 pairs with "desk" and hit8 with "hatch". A name
    // added here also needs the upper bound passed to `hotspots` raised.
    const Names closeUps{"", "desk", "telescope", "chest", "lens", "clockwork", "channel", "locker", "hatch"};
    return {
        {"bg1", "", hotspots("hit", closeUps, 1, 8)},
        {"desk", "bg1", offer({"eyepiece1"})},
        {"telescope", "bg1"},
        {"ship", "bg1", set("sawSignal")},  // through the telescope
        {"chest", "bg1"},
        {"lens", "bg1"},
        {"clockwork", "bg1"},
        {"channel", "bg1"},
        {"locker", "bg1"},
        {"hatch", "bg1"},
    };
}

// The matches work only after "oiled" is set, so the lamp passes through frame 2 before frame 3.
// The eyepiece moves the player on to "ship" after 600ms, which leaves time to see it fitted;
// later looks go through the telescope's own link on frame 2.
std::vector<Use> uses() {
    return {
        {.target = "eyepieceSocket",
         .objects = {Eyepiece},
         .sets = "eyepieceFitted",
         .then = {show("telescope", 2), afterOn("telescope", 600ms, goTo("ship"))}},
        {.target = "burner", .objects = {OilCan}, .sets = "oiled", .then = show("lamp", 2)},
        {.target = "burner", .objects = {Matches}, .when = "oiled", .sets = "lit", .then = show("lamp", 3)},
        {.target = "windingSquare", .objects = {Crank}, .sets = "wound", .then = show("clockwork", 2)},
        {.target = "padlock", .objects = {HatchKey}, .sets = "hatchOpen", .then = show("hatch", 2)},
    };
}

// `admire` tests "lit" because either job may come last. Winding the clockwork while the lamp is
// dark leaves the player where they are; winding it with the lamp lit leads back to bg1.
ClipKinds classes() {
    // The player steps back to see what has become of the light.
    const Step admire = when("lit", goTo("bg1"));

    // The frame kept for a finished flag lies past the animated range. Lighting the lamp shows
    // frame 3, the steps run through 5 and it rests on 6, which is also where "lit" restores it.
    // Restoring it to 3 would play the animation and leave the view again on each visit.
    return {
        {"DeskDrawer",
         flagSwitch({.frame = 1, .button = "front", .sets = "drawerOpen"}) + onFrame(2, offer({"matches2"}))},
        {"Telescope",
         targetClip("eyepieceSocket", {{"eyepieceFitted", 2}}) + onFrame(2, zoomLink("look", "ship"))},

        // The sea chest opens to the flags that the ship flies.
        {"SeaChest", selfRestoring({{"chestOpen", 2}}) + pickupHolder({.offers = {"oilCan3", "crank4"}})},
        {"FlagLock", puzzle<CombinationLock>({.dials = "flag",
                                              .gate = "sawSignal",
                                              .success = {.then = set("chestOpen"), .onHost = show(2)}})},

        // Each of these rests on the frame after its animation.
        {"Lamp", targetClip("burner", {{"oiled", 2}, {"lit", 6}}) +
                     steppedAnimation({.first = 3, .last = 5, .step = 600ms, .then = admire})},
        {"Clockwork", targetClip("windingSquare", {{"wound", 7}}) +
                          steppedAnimation({.last = 6, .step = 250ms, .then = admire})},

        // The key locker opens to the marks of the buoys, which only the turning light picks out.
        {"KeyLocker", selfRestoring({{"lockerOpen", 2}}) + pickupHolder({.offers = {"hatchKey5"}})},
        {"BuoyLock",
         puzzle<PressInOrder>({.rounds = {{.buttons = "mark"}},
                               .mark = PressInOrder::Mark::Frame,
                               .ignoresMarked = true,
                               .gate = all({"lit", "wound"}),
                               .success = Success{.then = set("lockerOpen"), .onHost = show(2)}})},

        {"Hatch", targetClip("padlock") +
                      steppedAnimation({.last = 4, .step = 500ms, .then = endRoom(), .leavesCover = true})},
    };
}

}  // namespace

// The flags th1 to th5 and the object count both rely on HatchKey being the last object, so one
// added after it must replace it in both places.
Plan plan() {
    return {
        .level = 14,
        .form = lateForm(),
        .flags =
            family("th", Eyepiece, HatchKey) + Names{"drawerOpen", "eyepieceFitted", "sawSignal", "chestOpen",
                                                     "oiled", "lit", "wound", "lockerOpen", "hatchOpen"},
        .views = views(),
        .objectCount = HatchKey,
        .uses = uses(),
        .classes = classes(),
    };
}

}  // namespace rooms::level14
