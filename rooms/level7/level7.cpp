/*
 * Joins the level's flags, views, item panels, uses and clip kinds into the plan that plan()
 * returns. Berries, silver balls, fire keys and padlock keys work in groups: each use updates its
 * own socket or lock, then tests the flags of the whole group, and the one that completes it
 * triggers the result. The looks and conditions at the end are shared with the view entries, so
 * both judge a group alike.
 */
#include "rooms/level7/level7.h"

#include "rooms/framework/steps.h"

namespace rooms::level7 {
namespace {

std::vector<ItemPanel> panels() {
    // The tin's icon shows the keys inside it until they are taken.
    const Step hideKeyMarks = onIcon(KeyTin, hideTaken(family("key", 1, 3)));
    return {
        {.object = Knapsack, .panel = "panel1", .close = "close1", .spent = "th2"},
        {.object = Sketch, .panel = "panel2", .close = "close2", .spent = all({"th5", "th6"})},
        {.object = Logbook, .panel = "panel3", .close = "close3", .spent = "th12"},
        {.object = KeyTin,
         .panel = "panel4",
         .close = "close4",
         .spent = all(family("ky", 1, 3)),
         .onClose = hideKeyMarks},
    };
}

/// The last object of a group takes the player to what it has opened.
Step finish(Condition complete, Ms delay, std::string view) {
    // Nothing happens until the condition holds. With use15 set and use16 not, the player stays
    // put; the second key then leads to zoom37 after 600 ms. The opened look is not set here: the
    // entry of the target view restores it from the same condition.
    return when(std::move(complete), after(delay, {goTo(std::move(view)), advert()}));
}

Use berrySocket(int target, Step open) {
    return {.target = target,
            .objects = {Berries},
            .then = {showBerries(), hide(numbered("ball.hitstobj", target)),
                     when(allBerriesSet(), std::move(open))}};
}

// A filled cup is only disarmed, whereas berrySocket() hides its socket. The view entries in
// views.cpp follow the same difference.
Use aerialCup(int target) {
    return {.target = target,
            .objects = {SilverBalls},
            .then = {showBalls(), disarm(numbered("stand.hitstobj", target)),
                     finish(allBallsSet(), 400ms, "zoom27")}};
}

// Either key fits either keyhole. Here key1 and key2 name the keyhole clips; in panels() and
// plan() the same names stand for keys from the tin.
Use fireKeyhole(int target, std::string keyhole) {
    return {.target = target,
            .objects = {FirstFireKey, SecondFireKey},
            .then = {show(std::move(keyhole), 2), finish(bothFireKeysTurned(), 600ms, "zoom37")}};
}

Use padlock(int target, std::string lock) {
    return {.target = target,
            .objects = {PadlockKeys},
            .then = {show(std::move(lock), 2), finish(allPadlocksOpen(), 400ms, "zoom41")}};
}

std::vector<Use> uses() {
    // Which of these runs depends on the socket filled last. Ending on target 7 opens the rowan at
    // once, while ending on target 4 opens it after 400 ms.
    const Step openRowanNow{show("ball", 2), advert()};
    const Step openRowanSoon{afterOn("ball", 400ms, show(2)), after(400ms, advert())};
    return {
        {.target = 1, .objects = {Winder}, .then = show("lamp", 2)},
        {.target = 2, .objects = {Matches}, .then = show("lytlamp", 3)},
        {.target = 3, .objects = {Scissors}, .then = show("paper", 2)},
        berrySocket(4, openRowanSoon),
        berrySocket(5, openRowanSoon),
        berrySocket(6, openRowanNow),
        berrySocket(7, openRowanNow),
        {.target = 8, .objects = {FirstAntlerKey, SecondAntlerKey}, .then = show("room1", 2)},
        {.target = 9, .objects = {FirstAntlerKey, SecondAntlerKey}, .then = show("room2", 2)},
        {.target = 10, .objects = {Beetle}, .then = show("insects", 2)},
        {.target = 11, .objects = {Pulley}, .then = {show("way", 2), advert()}},
        aerialCup(12),
        aerialCup(13),
        aerialCup(14),
        fireKeyhole(15, "key1"),
        fireKeyhole(16, "key2"),
        {.target = 17, .objects = {Tongs}, .then = show("firebox", 3)},
        // This joins the run past its first frame, so the ice melts without the cover.
        {.target = 18, .objects = {HotStone}, .then = show("water", 3)},
        padlock(19, "lock1"),
        padlock(20, "lock2"),
        padlock(21, "lock3"),
        {.target = 22, .objects = {Bellows}, .then = show("degree", 2)},
    };
}

}  // namespace

// Marks and flags pair up by position, so a1 belongs to use4 and a4 to use7.
Step showBerries() {
    return showMarks("ball", family("a", 1, 4), family("use", 4, 7));
}

Condition allBerriesSet() {
    return all(family("use", 4, 7));
}

Step showBalls() {
    return showMarks("stand", family("a", 1, 3), family("use", 12, 14));
}

Condition allBallsSet() {
    return all(family("use", 12, 14));
}

Condition bothFireKeysTurned() {
    return all({"use15", "use16"});
}

Condition allPadlocksOpen() {
    return all(family("use", 19, 21));
}

// The balls are marked one by one, so a partly filled stand shows correctly too; frame 2 needs all
// three.
Step restoreAerial() {
    return {showBalls(), restore("stand", allBallsSet(), 2)};
}

Step restoreBarometer() {
    return restore("degree", {{"use22", 2}, {"open25", 3}});
}

// PadlockKeys is the last enumerator, so its value, 19, serves as the object count. The th flags
// stop at 18, so thing numbers must not be read as object numbers.
Plan plan() {
    return {
        .level = 7,
        .flags = family("th", 1, 18) + family("use", 1, 22) + family("open", 1, 25) + family("rd", 1, 4) +
                 family("bl", 1, 3) + family("ky", 1, 3) + Names{"gvarr", "gvarr1", "gvarr2"},
        .views = views(),
        .objectCount = PadlockKeys,
        .counted = {{Berries, "rdbal", "rd", 4, "txt1", "gvarr"},
                    {SilverBalls, "ball", "bl", 3, "txt2", "gvarr1"},
                    {PadlockKeys, "key", "ky", 3, "txt3", "gvarr2"}},
        .panels = panels(),
        .uses = uses(),
        .classes = clips() + puzzles(),
    };
}

}  // namespace rooms::level7
