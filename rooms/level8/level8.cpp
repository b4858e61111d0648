#include "rooms/level8/level8.h"

#include "rooms/framework/puzzles/combination_lock.h"
#include "rooms/framework/steps.h"

namespace rooms::level8 {
namespace {

/// A panel whose object's icon, once it is closed, shows how far the player has got in it.
ItemPanel panel(int number, Object object, States looks, Condition spent = never()) {
    return {.object = object,
            .panel = numbered("panel", number),
            .close = numbered("close", number),
            .spent = std::move(spent),
            .onClose = onIcon(object, restore("", std::move(looks)))};
}

std::vector<ItemPanel> panels() {
    return {
        panel(1, Diary, {{"d8", 3}}, "temp10"),      panel(2, BiscuitTin, {{"d10", 2}}, "temp7"),
        panel(4, PiggyBank, {{"d13", 5}}, "temp26"), panel(5, Cup, {{"d34", 2}, {"d35", 5}}),
        panel(6, Observatory, {{"d22", 2}}),         panel(7, LaunchPad, {{"d20", 2}, {"d21", 3}}, "temp22"),
    };
}

/// These two do not wait for their panels to close: they go as soon as their stars are taken.
Step spendEmptied() {
    return {when("temp18", freeObject(Cup)), when("temp13", freeObject(Observatory))};
}

Use use(Object object, std::string target, std::string guard, Step then, Condition gate = {}) {
    return {.target = std::move(target),
            .objects = {object},
            .when = std::move(gate),
            .sets = std::move(guard),
            .then = std::move(then)};
}

Use planet(Object object, int place, std::string guard) {
    return use(object, numbered("pla", place) + "_hit", std::move(guard),
               {show(numbered("planet_mc.planet", place) + "_mc", 2),
                when(allPlanetsSet(), afterOn("planet_mc", 100ms, show(3)))});
}

/// A star takes its place only by the light of the open window.
Use star(Object object, int place, std::string guard) {
    const std::string socket = numbered("star", place);
    return use(object, socket, std::move(guard),
               {show("puzzle." + socket, place + 1), when(allStarsSet(), afterOn("puzzle", 100ms, show(2)))},
               "d19");
}

std::vector<Use> uses() {
    return {
        use(WindowHandle, "window_hit", "b5", {hide("window_hit"), show("wind_mc", 2)}),

        use(Scissors, "pillow_hit", "b3", {hide("pillow_hit"), show("pillow_mc", 2)}),
        use(Duster, "dust_hit", "b4", {hide("dust_hit"), show("dust_mc", 2)}),
        planet(Saturn, 1, "b11"),
        planet(Jupiter, 2, "b12"),
        planet(Earth, 3, "b13"),

        use(DiaryKey, "book1_hit", "b2", show("panel1.book_mc", 2)),

        use(Screwdriver, "heat_mc", "b6", show("heat_mc", 2)),
        use(Fuse, "wir2_hit", "b19", {hideBack(), show("heat_mc.heat1_mc", 4)}),
        use(CrystalSalts, "cup_hit", "b21", show("panel5.cup_mc", 2)),

        use(RocketCabin, "rohit1", "b7", show("panel7.piece1_mc", 2)),
        use(NoseCone, "rohit2", "b8", show("panel7.piece1_mc", 3)),
        use(Rocket, "star_hit", "b9", {hide("star_hit"), show("box_mc", 2)}),
        use(Hammer, "bg_hit", "b10", show("panel4.animal_mc", 2)),

        star(FourPointStar, 1, "b14"),
        star(FivePointStar, 2, "b15"),
        star(SixPointStar, 3, "b16"),
        star(EightPointStar, 4, "b17"),
        star(ShootingStar, 5, "b18"),
        use(DoorKey, "door_hit", "b22", {hideBack(), show("door_mc", 2)}),
    };
}

/// The right combination always asks for an advertisement, but opens the lock only if its clue has been seen.
ClipKind dialLock(std::string dials, Condition clue, std::string result, std::string home) {
    return puzzle<CombinationLock>(
        {.dials = std::move(dials),
         .armedAfter = 0ms,
         .staysArmed = true,
         .success = {.delay = 100ms,
                     .then = when(std::move(clue), {set(std::move(result)), goTo(std::move(home))})}});
}

}  // namespace

Condition allPlanetsSet() {
    return all(family("d", 23, 25));
}

Condition allStarsSet() {
    return all(family("d", 26, 30));
}

Plan plan() {
    ClipKinds classes = clips();
    classes["pu1"] = dialLock("n", "d4", "d5", "z16");    // The satchel, from the lamp's moons.
    classes["pu2"] = dialLock("nm", "d17", "d18", "z5");  // The globe's case, from the dusted chart.
    return {
        .level = 8,
        .form = threeWallForm(),
        .flags = family("temp", 1, 27) + family("b", 2, 22) + family("d", 1, 39),
        .views = views(),
        .objectCount = DoorKey,
        .panels = panels(),
        .uses = uses(),
        .classes = std::move(classes),
        .onTake = spendEmptied(),
    };
}

}  // namespace rooms::level8
