/*
 * Builds the level's plan, with its item panels and the uses of its objects. Two of its tasks need
 * several parts: two batteries for the television and six pieces for the wheel, placed in any
 * order. Each placement sets its own flag and then checks the whole set, so whichever part comes
 * last completes the task. Both tasks use targets named "s1" and "s2", and whether a panel is open
 * decides which of them a press belongs to.
 */
#include "rooms/level3/level3.h"

#include "rooms/framework/early.h"
#include "rooms/framework/puzzles/press_in_order.h"
#include "rooms/framework/room.h"

namespace rooms::level3 {
namespace {

constexpr const char* WheelClip = "panel3_mc.wheel";

// The order must agree with placesFilled(), since the two lists are paired by position: "s1" with
// "ph9", and so on to "s6" with "ph14".
Names wheelPlaces() {
    return family("s", 1, 6);
}

/// The flag of each of the wheel's places.
Names placesFilled() {
    return family("ph", 9, 14);
}

/// The wheel's places and the television's sockets have the same names. This tells which of them was pressed.
bool inPanel(Room& room) {
    // The wheel is reached inside its panel and the sockets outside any, so an open panel means
    // the wheel. Wheel uses take this as their condition and socket uses take its negation;
    // without it, "s1" would match both.
    return room.objects().openPanel() != nullptr;
}

// Closing the keypad box has two outcomes: with "ph18" set its icon changes, otherwise the order
// pressed so far is restarted. The wheel accepts pieces only until "ph27"; before that its icon
// marks the filled places one by one, and afterwards it shows the whole wheel on frame 2, or 3
// with "ph29".
std::vector<ItemPanel> panels() {
    return {
        {.object = KeypadBox,
         .panel = "panel1_mc",
         .close = "close1",
         .spent = "n18",
         .onClose = when("ph18", onIcon(KeypadBox, show(2)), restartOrder("panel1_mc.box1.n_mc"))},
        {.object = Book,
         .panel = "panel2_mc",
         .close = "close2",
         .spent = "n5",
         .onOpen =
             when(notSet("ph8"), inside("panel2_mc.book_mc", arm("", {set("ph8"), disarm(""), show(2)}))),
         .onClose = onIcon(Book, restore("", "ph8", 2))},
        {.object = Wheel,
         .panel = "panel3_mc",
         .close = "close3",
         .spent = "n6",
         .onOpen = when(notSet("ph27"), inside(WheelClip, targets(wheelPlaces()))),
         .onClose = onIcon(Wheel, when("ph27", restore("", {{"ph27", 2}, {"ph29", 3}}),
                                       showMarks("", wheelPlaces(), placesFilled()))),
         .place = {{626, 366}}},
        {.object = Slide, .panel = "panel4_mc", .close = "close4"},
    };
}

/// The batteries' icon stays, with its count at 0, until the television comes on.
Use batterySocket(const std::string& socket, std::string filled) {
    // Each battery schedules this check 300ms after it is placed. If the second follows within
    // that time, both checks can find "ph21" and "ph22" set; "ph23" keeps the second from freeing
    // the batteries and changing the view again.
    const Step hjfun =
        when(both(all({"ph21", "ph22"}), notSet("ph23")), {set("ph23"), freeObject(Batteries), goTo("s6")});
    // Both batteries share one object, so a use keeps it and lowers its count instead, from 2 to 1
    // to 0.
    return {.target = socket,
            .objects = {Batteries},
            .when = notSet(inPanel),
            .sets = std::move(filled),
            .keeps = true,
            .then = {lowerCount(Batteries), show("tv_mc." + socket, 2), after(300ms, hjfun)}};
}

// `place` counts from 1 to 6 while the list of flags counts from 0, so place 4 takes index 3,
// which is "ph12".
Use wheelPlace(int place, Object piece) {
    // The delay before this check lets the last piece be seen in place. It needs no guard against
    // running twice, as a repeat only sets the same flag and asks for the same frame.
    const Step openwheel = when(all(placesFilled()), {set("ph27"), show(WheelClip, 2)});
    return {.target = numbered("s", place),
            .objects = {piece},
            .when = inPanel,
            .sets = placesFilled().at(place - 1),
            .then = {showMarks(WheelClip, wheelPlaces(), placesFilled()), after(300ms, openwheel)}};
}

// The last frame of an animation has to agree with the frame on which clips() offers the find: 5
// for the sofa and 4 for the money pot. The drawer key also moves the player to "s15", after
// 600ms.
std::vector<Use> uses() {
    std::vector<Use> table{
        {.target = "hole",
         .objects = {Scissors},
         .then = animate({.clip = "sofa", .last = 5, .sets = "ph7", .hidesBack = true})},
        {.target = "hit_mc",
         .objects = {Dye},
         .then = animate({.clip = "cotton_mc", .last = 4, .sets = "ph16", .hidesBack = true})},
        {.target = "pot_mc",
         .objects = {Hammer},
         .then = animate({.clip = "pot", .last = 4, .sets = "ph19", .hidesBack = true})},
        {.target = "keyhit",
         .objects = {DrawerKey},
         .then = {animate({.clip = "dr2", .last = 4, .sets = "ph20", .hidesBack = true}),
                  after(600ms, goTo("s15"))}},
        batterySocket("s1", "ph21"),
        batterySocket("s2", "ph22"),
        wheelPlace(1, DropPiece),
        wheelPlace(2, TrianglePiece),
        wheelPlace(3, SquarePiece),
        wheelPlace(4, CrossPiece),
        wheelPlace(5, HexagonPiece),
        wheelPlace(6, MoonPiece),
    };
    // FlowerKey's flag lies outside the run that the other two belong to, so plan() has to list
    // "ph34" by name.
    return table + doorKeys({{FlowerKey, "ph34"}, {HeartKey, "ph25"}, {StarKey, "ph26"}});
}

}  // namespace

// The ph family ends at 27, which is why "ph29" and "ph34" are named singly. The batteries' flags
// "bt1" and "bt2" follow the numbers of their pieces, `button1` and `button2`.
Plan plan() {
    return {
        .level = 3,
        .form = earlyForm(),
        .flags = family("n", 1, 18) + family("ph", 1, 27) +
                 Names{"ph29", "ph34", "h1", "h3", "h5", "h6", "bt1", "bt2", "bothBatteries"},
        .views = views(),
        .objectCount = DrawerKey,
        .counted = {{.object = Batteries,
                     .piece = "button",
                     .pieceFlag = "bt",
                     .pieces = 2,
                     .text = "txt",
                     .completeFlag = "bothBatteries"}},
        .panels = panels(),
        .uses = uses(),
        .classes = clips() + puzzles(),
    };
}

}  // namespace rooms::level3
