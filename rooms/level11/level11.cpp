#include "rooms/level11/level11.h"

#include "rooms/framework/late.h"

namespace rooms::level11 {
namespace {

std::vector<ItemPanel> panels() {
    return {
        {.object = Fan, .panel = "panel1", .close = "close1"},
        {.object = Album, .panel = "panel2", .close = "close2"},
        {.object = Case, .panel = "panel3", .close = "close3", .spent = "th5"},
        {.object = Parcel, .panel = "panel4", .close = "close4", .spent = "th8"},
    };
}

/// A figure takes the shutter from its window of the cabinet.
Use shutter(int target, Object figure) {
    return {.target = target,
            .objects = {figure},
            .then = {hide(numbered("hitstobj", target)), show(numbered("place", target), 2)}};
}

/// Water and tea go into the kettle in either order. Each has a flag, so that the kettle shows what it holds.
Use intoKettle(Object object, std::string flag) {
    return {
        .target = 9, .objects = {object}, .sets = std::move(flag), .then = {set("use9"), advance("place9")}};
}

std::vector<Use> uses() {
    return {
        {.target = 1, .objects = {Beater}, .then = show("place1", 2)},
        {.target = 2, .objects = {Brush}, .then = {hide("place2.hitstobj2"), show("place2.ha", 2)}},
        {.target = 8, .objects = {Key}, .then = {hide("panel3.hitstobj8"), show("panel3.objj", 2)}},
        // The tripod is never filled for good: it wants the spyglass on every visit.
        {.target = 3,
         .objects = {Spyglass},
         .sets = "",
         .keeps = true,
         .then = {set("use3"), lend(Spyglass), show("place3", 2)}},
        shutter(4, Carp),
        shutter(5, Pagoda),
        shutter(6, Crane),
        {.target = 15, .objects = {Scissors}, .then = {hide("panel4.hitstobj15"), show("panel4.objj", 2)}},
        {.target = 7, .objects = {MillHandle}, .then = show("place7", 2)},
        intoKettle(WaterJug, "waterIn"),
        intoKettle(TeaBowl, "teaIn"),
        {.target = 9,
         .objects = {Matches},
         .when = showsFrame("place9", 4),
         .sets = "",
         .then = advance("place9")},
    };
}

}  // namespace

Condition paintingsWhole() {
    return all(family("open", 4, 6));
}

Plan plan() {
    return {
        .level = 11,
        .form = lateForm(),
        .flags = family("th", 1, 16) + family("use", 1, 11) + family("open", 1, 6) + family("open", 8, 11) +
                 Names{"use15", "open13", "open15", "pv1", "waterIn", "teaIn"},
        .views = views(),
        .objectCount = Pagoda,
        .panels = panels(),
        .uses = uses(),
        .classes = clips() + puzzles(),
        // Looking through the spyglass and back is one visit: it stays on the tripod until the tripod is
        // left.
        .onBack = when(both(both("use3", notSet("open3")), notSet(showing("zoom41"))), giveBack(Spyglass)),
    };
}

}  // namespace rooms::level11
