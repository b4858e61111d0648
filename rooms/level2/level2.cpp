/*
 * Assembles the level's plan from its item panels, the uses of its objects and the tables returned
 * by views(), clips() and puzzles(). Flags such as "ph21" carry progress from one table to
 * another. The longest path is the jigsaw's: the papers are counted as one object, laid on the
 * board in its panel, and solved there, which sets "ph22" and opens the gate of the tin safe's
 * dial.
 */
#include "rooms/level2/level2.h"

#include "rooms/framework/early.h"
#include "rooms/framework/puzzles/jigsaw.h"

namespace rooms::level2 {
namespace {

// The number names the clips, not the object: 7 gives "panel7_mc" and "close7" for Board, which is
// object 11. With the default `never()`, no flag retires the panel.
ItemPanel panel(int number, Object object, Condition spent = never(), Step onClose = {}) {
    return {.object = object,
            .panel = numbered("panel", number) + "_mc",
            .close = numbered("close", number),
            .spent = std::move(spent),
            .onClose = std::move(onClose)};
}

/// A panel whose object leaves once `taken` is set. Until then its icon shows a frame for what was `done`.
ItemPanel container(int number, Object object, Condition done, int frame, Condition taken) {
    // The icon catches up when the panel closes: Matchbox goes to frame 4 if "ph9" is set. Its
    // `taken` is "n16", which bears the number of Match, the object inside.
    return panel(number, object, std::move(taken), onIcon(object, restore("", std::move(done), frame)));
}

// Closing the panel restarts the jigsaw, but only after "ph21", since the papers aren't on the
// board until then. "ph21" is still set when "ph22" joins it, so the icon's table lists the later
// state last.
ItemPanel boardPanel() {
    const Step restart = [](Room&, Clip& jigsaw) { jigsaw.code<Jigsaw>().restart(); };
    ItemPanel row = panel(7, Board, never(),
                          {when("ph21", inside("panel7_mc.obj11.c_mc", restart)),
                           onIcon(Board, restore("", {{"ph21", 2}, {"ph22", 3}}))});
    // panel() takes no position, so this row's is filled in afterwards.
    row.place = {554.55, 400.65};
    return row;
}

// Board and Photos have no flag to retire them because they leave by other ways: the safe's dial
// frees Board, and the sideboard's lock spends Photos.
std::vector<ItemPanel> panels() {
    return {
        container(1, Textbook, "ph4", 2, "n4"),
        container(2, Matchbox, "ph9", 4, "n16"),
        container(3, Hook, "ph10", 2, "n18"),
        panel(4, Chest, "n17"),
        container(5, Candle, "ph12", 4, "n13"),
        container(6, Diary, "ph13", 2, "n12"),
        boardPanel(),
        panel(8, Photos),
    };
}

// Rows that play an animation give their flag to `animate` rather than to the row. The fish must
// be fed first: food plays up to frame 5 and sets "ph16", which the net requires before it plays 6
// and 7.
std::vector<Use> uses() {
    std::vector<Use> table{
        {.target = "m_mc", .objects = {Floppy}, .sets = "ph6", .then = show("m_mc", 2)},
        {.target = "hit_mc", .objects = {Pole}, .sets = "ph10", .then = show("panel3_mc.hook", 2)},
        {.target = "hit_pc",
         .objects = {Match},
         .then = animate({.clip = "panel5_mc.handle", .last = 4, .sets = "ph12"})},
        {.target = "fish_mc",
         .objects = {FishFood},
         .then = animate({.clip = "fish_mc", .last = 5, .sets = "ph16", .hidesBack = true})},
        // A press on the tank's `net_hit` comes here too.
        {.target = "fish_mc",
         .objects = {Net},
         .when = "ph16",
         .then = animate({.clip = "fish_mc", .first = 6, .last = 7, .sets = "ph18", .hidesBack = true})},
        {.target = "locker",
         .objects = {HookedPole},
         .then = {show("locker", 2), after(300ms, {set("ph19"), goTo("s23")})}},
        {.target = "hole_mc", .objects = {Knob}, .sets = "ph20", .then = goTo("s26")},
        // The whole heap goes at once, not piece by piece.
        {.target = "pan7",
         .objects = {Papers},
         .sets = "ph21",
         .keeps = true,
         .then = {freeObject(Papers), show("panel7_mc.obj11", 2)}},
    };
    // The flags given to the keys are the same three that `showKeys` reads in views(), so a change
    // here must be made there too.
    return table + doorKeys({{RoundKey, "ph23"}, {TriangleKey, "ph24"}, {SquareKey, "ph25"}});
}

}  // namespace

// The n flags stop at 18 though there are 19 objects: Papers, the last, is tracked by p1 to p33
// and "allPapers" instead.
Plan plan() {
    return {
        .level = 2,
        .form = earlyForm(),
        .flags = family("n", 1, 18) + family("h", 1, 12) + family("ph", 1, 28) + family("p", 1, PaperCount) +
                 Names{"allPapers"},
        .views = views(),
        .objectCount = Papers,
        .counted = {{.object = Papers,
                     .piece = "pap",
                     .pieceFlag = "p",
                     .pieces = PaperCount,
                     .completeFlag = "allPapers"}},
        .panels = panels(),
        .uses = uses(),
        .classes = clips() + puzzles(),
    };
}

}  // namespace rooms::level2
