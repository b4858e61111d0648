#include "rooms/level10/level10.h"

#include "rooms/framework/late.h"

namespace rooms::level10 {
namespace {

ItemPanel panel(Object object, Condition spent = never()) {
    return {.object = object,
            .panel = numbered("panel", object),
            .close = numbered("close", object),
            .spent = std::move(spent)};
}

std::vector<Use> uses() {
    return {
        {.target = 1, .objects = {Key}, .then = show("place1", 2)},
        {.target = 2, .objects = {Handwheel}, .then = {hide("pla.hitstobj2"), show("pla.place2", 2)}},
        // The cradle is never filled for good: it borrows the spyglass at each visit.
        {.target = 3,
         .objects = {Spyglass},
         .sets = "",
         .keeps = true,
         .then = {set("use3"), show("pla", 3), lend(Spyglass)}},
        {.target = 4, .objects = {Chisel}, .then = show("panel2.objj", 2)},
        {.target = 4,
         .objects = {Mallet},
         .when = "use4",
         .sets = "",
         .then = {hide("panel2.hitstobj4"), show("panel2.objj", 3)}},
        {.target = 5, .objects = {Corkscrew}, .then = show("panel5.objj", 4)},
    };
}

}  // namespace

Plan plan() {
    return {
        .level = 10,
        .form = lateForm(),
        .flags = family("th", 1, 13) + family("use", 1, 5) + family("open", 1, 4) +
                 Names{"open8", "open10", "open11", "cl7"},
        .views = views(),
        .objectCount = Spyglass,
        .panels = {panel(Logbook), panel(Clam, "th8"), panel(Chart), panel(Pouch, "th9"), panel(Bottle),
                   panel(Helmet, "th7"), panel(Sketch)},
        .uses = uses(),
        .classes = clips() + puzzles(),
        // Once the door is open, only its hotspot lies above the cover.
        .onStart = when("open11", raiseCover()),
        // Looking through the spyglass and back is one visit: it stays in its cradle until the porthole is
        // left.
        .onBack = when(both(both("use3", notSet("open8")), notSet(showing("zoom42"))), giveBack(Spyglass)),
    };
}

}  // namespace rooms::level10
