#include "rooms/level4/level4.h"

#include <algorithm>

#include "rooms/framework/early.h"
#include "rooms/framework/puzzles/press_in_order.h"
#include "rooms/framework/room.h"

namespace rooms::level4 {
namespace {

std::vector<ItemPanel> panels() {
    const Step closeCashBox = when("ph18", onIcon(CashBox, show(2)), restartOrder("panel4_mc.box1.n_mc"));
    return {
        {.object = Diary,
         .panel = "panel1_mc",
         .close = "close1",
         .spent = "n4",
         .onClose = when("ph2", onIcon(Diary, show(2)))},
        {.object = Newspaper, .panel = "panel2_mc", .close = "close2"},
        {.object = Ticket, .panel = "panel3_mc", .close = "close3"},
        {.object = CashBox, .panel = "panel4_mc", .close = "close4", .spent = "n9", .onClose = closeCashBox},
        {.object = Photo, .panel = "panel5_mc", .close = "close5"},
        {.object = Stamp, .panel = "panel6_mc", .close = "close6"},
    };
}

/// The batteries' icon stays, with its count at 0, until the safe begins to open.
Use batteryBay(int number, std::string filled) {
    // Both bays ask, and only the first to find them both filled may open the safe.
    const Condition stillShut = [](Room& room) { return room.bar().holds(Batteries); };
    const Step normfun = when(both(all({"ph13", "ph14"}), stillShut),
                              {freeObject(Batteries), animate({.last = 3, .sets = "ph15"})});
    return {.target = numbered("hit", number),
            .objects = {Batteries},
            .sets = std::move(filled),
            .keeps = true,
            .then = {lowerCount(Batteries),
                     inside("box1", {show(numbered("s", number), 2), after(300ms, normfun)})}};
}

/// Whether the switch before this one, in the order of the level's data, is on.
Condition inTurn(int number) {
    return [number](Room& room) {
        const std::vector<int>& order = room.clip().pack()->data("switches");
        const auto place = std::find(order.begin(), order.end(), number);
        return place == order.begin() || room.is(switchFlag(*std::prev(place)));
    };
}

/// A switch that is on can be turned again, so its flag does not fill it.
Use airConditionerSwitch(int number) {
    const std::string name = numbered("s", number);
    const Condition due = both(all(family("ph", 22, 27)), notSet("ph28"));
    const Step complete{advert(), freeObject(Screwdriver), set("ph28")};
    return {.target = name,
            .objects = {Screwdriver},
            .when = both("ph21", inTurn(number)),
            .keeps = true,
            .then = {set(switchFlag(number)), inside("ac_mc." + name, {show(3), after(300ms, show(4))}),
                     afterOn("ac_mc", 600ms, when(due, {complete, show(2)}), when(due, complete))}};
}

std::vector<Use> uses() {
    std::vector<Use> table{
        // The lamp's target and the chair's have the same name.
        {.target = "hit",
         .objects = {Bulb},
         .when = showing("s21"),
         .then = animate({.clip = "lamp_mc", .first = 3, .last = 4, .sets = "ph4"})},
        {.target = "hit",
         .objects = {Scissors},
         .when = showing("s19"),
         .then = animate({.clip = "chair_mc", .last = 4, .sets = "ph17", .hidesBack = true})},
        batteryBay(1, "ph13"),
        batteryBay(2, "ph14"),
    };
    for (int number = 1; number <= Switches; ++number) table.push_back(airConditionerSwitch(number));
    return table + doorKeys({{BrassKey, "ph29", advert()}, {SilverKey, "ph30"}, {CopperKey, "ph31"}});
}

}  // namespace

std::string switchFlag(int number) {
    return numbered("ph", 21 + number);
}

Plan plan() {
    return {
        .level = 4,
        .form = earlyForm(),
        .flags = family("n", 1, 13) + family("h", 1, 13) + family("ph", 1, 31) + Names{"bt1", "bt2", "btcnt"},
        .views = views(),
        .objectCount = CopperKey,
        .counted = {{Batteries, "button", "bt", 2, "txt", "btcnt"}},
        .panels = panels(),
        .uses = uses(),
        .classes = clips() + puzzles(),
    };
}

}  // namespace rooms::level4
