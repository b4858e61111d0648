/*
 * Joins the level's flags, views, item panels, uses and clip kinds into the plan that plan()
 * returns. Where several objects work together, each use tests the flags of the whole group, so
 * the objects can be placed in any sequence. The gem and seal looks are shared with the view
 * entries, which draw the same state again from those flags.
 */
#include "rooms/level6/level6.h"

#include "rooms/framework/steps.h"
#include "rooms/level6/clock.h"

namespace rooms::level6 {
namespace {

std::vector<ItemPanel> panels() {
    // The box's icon shows the two things inside it until they are taken.
    const Step hideBoxMarks = onIcon(PuzzleBox, hideTaken({"thing18", "thing19"}));
    return {
        {.object = Casket, .panel = "panel1", .close = "close1", .spent = "th2"},
        {.object = Scroll, .panel = "panel2", .close = "close2", .spent = "th11"},
        {.object = Map, .panel = "panel3", .close = "close3", .spent = "th16"},
        {.object = PuzzleBox,
         .panel = "panel4",
         .close = "close4",
         .spent = all({"th18", "th19"}),
         .onClose = hideBoxMarks},
        {.object = Locket, .panel = "panel5", .close = "close5", .spent = "open24"},
    };
}

// Either fuse fits either holder. Filling target 6 first leaves use7 unset and lights nothing;
// filling target 7 then meets the condition, and 400 ms later "bottom" goes to frame 3 and open17
// is set.
Use fuseHolder(int target, const std::string& mark) {
    const std::string socket = "bottom." + numbered("hitstobj", target);
    const Step light{afterOn("bottom", 400ms, show(3), set("open17")), after(400ms, advert())};
    return {.target = target,
            .objects = {FirstFuse, SecondFuse},
            .then = {showMarks("bottom", {mark}, {numbered("use", target)}), hide(socket), disarm(socket),
                     when(all({"use6", "use7"}), light)}};
}

// Targets 8 to 11 take rubies, 12 to 15 emeralds and 16 to 21 sapphires, in step with the counts
// of 4, 4 and 6 in plan().
Use gemSocket(int target) {
    const Step open{afterOn("keys", 400ms, show(3)), after(400ms, advert())};
    return {.target = target,
            .objects = {target <= 11   ? Rubies
                        : target <= 15 ? Emeralds
                                       : Sapphires},
            .then = {showGems(), when(allGemsSet(), open)}};
}

std::vector<Use> uses() {
    const Step setSeal{showSeals(), when(allSealsSet(), {show("door", 2), advert()})};
    std::vector<Use> table{
        {.target = 1, .objects = {Medallion}, .then = show("circle", 2)},
        {.target = 2, .objects = {Crank}, .then = show("keys", 2)},
        {.target = 3, .objects = {SmallKey}, .then = show("greendraw", 2)},
        {.target = 4, .objects = {DoorKey}, .then = {show("door", 2), advert()}},
        {.target = 5, .objects = {WateringCan}, .then = show("pot", 2)},
        fuseHolder(6, "a1"),
        fuseHolder(7, "a2"),
        {.target = 22, .objects = {StarSeal}, .then = setSeal},
        {.target = 23, .objects = {SunSeal}, .then = setSeal},
        {.target = 24, .objects = {MoonSeal}, .then = setSeal},
        {.target = 25, .objects = {GreatKey}, .then = {show("door", 3), advert()}},
    };
    for (int socket = 8; socket <= 21; ++socket) table.push_back(gemSocket(socket));
    return table;
}

}  // namespace

Step showGems() {
    // Marks and flags run in parallel: use13 is the sixth flag and belongs to b2, the sixth mark.
    // The b marks are therefore emeralds, although plan() counts emeralds under keyc.
    return showMarks("keys", family("a", 1, 4) + family("b", 1, 4) + family("c", 1, 6), family("use", 8, 21));
}

Condition allGemsSet() {
    return all(family("use", 8, 21));
}

Step showSeals() {
    return showMarks("door", family("a", 1, 3), family("use", 22, 24));
}

Condition allSealsSet() {
    return all(family("use", 22, 24));
}

// StarSeal is the last enumerator, so its value, 19, serves as the object count; an object added
// after it has to replace it here.
Plan plan() {
    return {
        .level = 6,
        .flags = family("th", 1, 19) + family("use", 1, 25) + family("open", 1, 30) + family("ka", 1, 4) +
                 family("kb", 1, 6) + family("kc", 1, 4) + family("pan", 1, 3) +
                 Names{"gvarr", "gvarr1", "gvarr2"},
        .views = views(),
        .objectCount = StarSeal,
        .counted = {{Rubies, "keya", "ka", 4, "txt1", "gvarr"},
                    {Sapphires, "keyb", "kb", 6, "txt2", "gvarr1"},
                    {Emeralds, "keyc", "kc", 4, "txt3", "gvarr2"}},
        .panels = panels(),
        .uses = uses(),
        .classes = clips() + puzzles(),
        .onBack = stopNeedles(),
    };
}

}  // namespace rooms::level6
