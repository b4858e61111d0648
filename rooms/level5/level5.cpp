/*
 * Puts together the plan of level 5 and the table of what its objects do when used. A use names a
 * target and the objects it takes, sometimes with a condition, and its steps move the furniture
 * and set a flag from which the views restore it later.
 */
#include "rooms/level5/level5.h"

#include "rooms/framework/early.h"

namespace rooms::level5 {
namespace {

std::vector<Use> uses() {
    // An animation's last frame has to match the frame that the views restore for the same flag,
    // or the furniture would look different on the next visit: the tub ends at 5 for ph7, and
    // Slide at 3 for ph16.
    std::vector<Use> table{
        // The basin's target and the lid's have the same name.
        {.target = "hit",
         .objects = {Soap},
         .when = showing("s11"),
         .then = animate({.clip = "wash_mc", .first = 3, .last = 5, .sets = "ph5", .hidesBack = true})},
        {.target = "hit",
         .objects = {Screwdriver},
         .when = notSet(showing("s11")),
         .then = animate({.clip = Slide + ".top_mc", .last = 4, .sets = "ph17"})},
        {.target = "dust_mc",
         .objects = {Duster},
         .then = animate({.clip = "cot", .first = 3, .last = 5, .sets = "ph10", .hidesBack = true})},
        {.target = "hole_mc",
         .objects = {ShellPull},
         .then = {show("drw1.hole_mc", 2), after(300ms, {set("ph4"), goTo("s4")})}},
        {.target = "key_hit",
         .objects = {CabinetKey},
         .then = {animate({.clip = "g_dr", .last = 3, .sets = "ph12"}), after(500ms, goTo("s7"))}},
        {.target = "tub",
         .objects = {Plunger},
         .then = animate({.clip = "tub", .last = 5, .sets = "ph7", .hidesBack = true})},
        {.target = "pre_mc",
         .objects = {Crank},
         .when = "ph8",
         .then = {animate({.clip = Slide, .last = 3, .sets = "ph16"}), show(Cog, 2),
                  inside(Cog, after(300ms, show(3)))}},
    };
    return table + doorKeys({{HeartKey, "ph18"}, {FlowerKey, "ph19"}, {DropKey, "ph20"}}, advert());
}

}  // namespace

Plan plan() {
    // Medal is the last object, number 11, so it serves as the count here and in the n flags. An
    // object added after it must replace it in both places.
    return {
        .level = 5,
        .form = earlyForm(),
        .flags = family("n", 1, Medal) + family("ph", 1, 20) + Names{"ph22", "h11"},
        .views = views(),
        .objectCount = Medal,
        .panels = {{.object = Medal, .panel = "panel1_mc", .close = "close1"}},
        .uses = uses(),
        .classes = clips() + puzzles(),
    };
}

}  // namespace rooms::level5
