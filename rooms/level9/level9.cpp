/*
 * Puts together the plan of the level: its flags, counted objects, panels, uses, views and clips.
 * A use sets a flag and may then run a step that redraws the scene from the flags. showFuses and
 * showLetterClock are such steps, and views or clips run them again to bring back the same look.
 */
#include "rooms/level9/level9.h"

#include "rooms/framework/late.h"

namespace rooms::level9 {
namespace {

std::vector<Use> uses() {
    // Redraws all three parts from their flags, so they can be fitted in any order.
    const Step fitPart = inside("place8", showLetterClock());
    std::vector<Use> table{
        {.target = 5, .objects = {Winder}, .then = show("place5", 2)},
        {.target = 6, .objects = {Coin}, .then = show("place6", 2)},
        {.target = 7, .objects = {Pendulum}, .sets = "use7", .then = fitPart},
        {.target = 7, .objects = {Dial}, .sets = "use8", .then = fitPart},
        {.target = 7, .objects = {Hands}, .sets = "use9", .then = fitPart},
        // The movement's own frames count the cogs.
        {.target = 11, .objects = {Cogs}, .sets = "", .then = advance("place11")},
        {.target = 16, .objects = {DoorKey}, .then = show("place16", 2)},
        {.target = 17, .objects = {Handwheel}, .then = show("place17", 2)},
    };
    // Any fuse fits any of the four sockets. The target is hidden at once, so that a socket takes
    // only one.
    for (int socket = 1; socket <= 4; ++socket) {
        table.push_back({.target = socket,
                         .objects = {Fuses},
                         .then = {hide(numbered("hitstobj", socket)), showFuses()}});
    }
    // Any bell fits any hollow. The flag tells which hollow is filled, not by which bell: hollow 2
    // sets open12.
    for (int hollow = 1; hollow <= 3; ++hollow) {
        table.push_back({.target = numbered("ss", hollow),
                         .objects = {FirstBell, SecondBell, ThirdBell},
                         .sets = numbered("open", 10 + hollow)});
    }
    return table;
}

}  // namespace

Step showFuses() {
    std::vector<Step> fuses;
    for (int n = 1; n <= 4; ++n) fuses.push_back(restore(numbered("butt.bt", n), numbered("use", n), 2));
    return Step(std::move(fuses));
}

Step showLetterClock() {
    // Both states hold once the last stage of the lock has set open24, so frame 3 has to come
    // after frame 2 in the list.
    return {restore("p1", "use7", 2), restore("p2", "use8", 2), restore("p3", "use9", 2),
            restore("", {{all(family("use", 7, 9)), 2}, {"open24", 3}})};
}

Plan plan() {
    // Only the leather case names a spent flag; the locks puzz1 and puzz2 free the envelope and
    // the watch themselves.
    return {
        .level = 9,
        .form = lateForm(),
        .flags = family("th", 1, 13) + family("use", 1, 17) + family("open", 1, 26) + family("g", 14, 17) +
                 family("gg", 12, 15) + Names{"cl1", "cl2", "cl4", "gvarr", "ggvarr"},
        .views = views(),
        .objectCount = Cogs,
        .counted = {{Fuses, "", "g", 4, "txt1", "gvarr"}, {Cogs, "", "gg", 4, "txt1", "ggvarr"}},
        .panels = {{.object = Envelope, .panel = "panel1", .close = "close1"},
                   {.object = Watch, .panel = "panel2", .close = "close2"},
                   {.object = LeatherCase, .panel = "panel3", .close = "close3", .spent = "th10"}},
        .uses = uses(),
        .classes = clips() + puzzles(),
        .onStart = when("open6", raiseCover()),
    };
}

}  // namespace rooms::level9
