/*
 * Assembles the level's plan: which object works on which target, the flags that record progress,
 * the item panels and the clip classes. A use sets its flag and runs its step for the picture on
 * screen, while the clip classes read the same flags to restore that picture later. A flag's name
 * therefore has to agree between this table, the clips and the puzzles.
 */
#include "rooms/level12/level12.h"

#include "rooms/framework/late.h"
#include "rooms/level12/lamp_shy.h"

namespace rooms::level12 {
namespace {

std::vector<Use> uses() {
    // Slingshot and bulb may come in either order. The first shows its own part; the second finds
    // use1 and use2 both set, so showShy moves the shy on to its running frame.
    const Step fitToShy{inside("puzzle", showShy()), when(all({"use1", "use2"}), advert())};
    std::vector<Use> table{
        {.target = 1, .objects = {Slingshot}, .sets = "use1", .then = fitToShy},
        {.target = 1, .objects = {Bulb}, .sets = "use2", .then = fitToShy},
        {.target = 3, .objects = {Battery}, .then = show("place3", 2)},
        // Whichever weight comes first takes the first of these rows.
        {.target = 5, .objects = {FirstWeight, SecondWeight}, .sets = "use5", .then = show("place5", 2)},
        {.target = 5, .objects = {FirstWeight, SecondWeight}, .sets = "use6", .then = show("place5", 3)},
        {.target = 7, .objects = {Dart}, .then = show("place7", 2)},
        {.target = 8, .objects = {Mallet}, .then = show("place8", 2)},
        {.target = 9, .objects = {Cannonball}, .then = show("place9", 2)},
        // The gate swings open on the end, which the options panel must not hold up.
        {.target = 10, .objects = {LionKey}, .then = {hideBack(), hideOptions(), show("place10", 4)}},
        {.target = 11, .objects = {ToyCar}, .then = show("panel3.objj", 3)},
    };
    // Any duck fits any hollow, and p1 to p3 set open16 to open18. There is no step for the
    // picture here because DuckStall shows the hollow filled once tryUse succeeds.
    for (int hollow = 1; hollow <= 3; ++hollow) {
        table.push_back({.target = numbered("p", hollow),
                         .objects = {FirstDuck, SecondDuck, ThirdDuck},
                         .sets = numbered("open", 15 + hollow)});
    }
    return table;
}

}  // namespace

// The paths start at the room, so a clip such as the fan's switch has to run this through onRoom.
Step runFan() {
    return {play("fan.s1", 2), play("fan.s2", 2), play("fan.s3", 2), play("fan.s4", 2)};
}

// LionKey can serve as the object count because the enum starts at 1 and ends with it, giving 16,
// the same as the last th flag.
Plan plan() {
    return {
        .level = 12,
        .form = lateForm(),
        .flags =
            family("th", 1, 16) + family("use", 1, 11) + family("open", 1, 21) + Names{"pv2", "cl1", "cl2"},
        .views = views(),
        .objectCount = LionKey,
        .panels = {{.object = Cards, .panel = "panel1", .close = "close1"},
                   {.object = Poster, .panel = "panel2", .close = "close2"},
                   {.object = ToyCase,
                    .panel = "panel3",
                    .close = "close3",
                    .spent = all(family("th", FirstDuck, ThirdDuck))}},
        .uses = uses(),
        .classes = clips() + puzzles(),
        .exit = "scorepage",
    };
}

}  // namespace rooms::level12
