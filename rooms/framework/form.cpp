/*
 * Gives each family of rooms its names, delays and panel places as a Form value. A field that a
 * function leaves out keeps its default from form.h, so a change of default there reaches the
 * families that rely on it. InventoryBar and Objects read the result and branch on it.
 */
#include "rooms/framework/form.h"

namespace rooms {
namespace {

/// The early bar has two pages only.
BarForm earlyBar(std::string clip) {
    // Pages count from 0, so with five slots to a page the last one ends at the tenth slot.
    return {.clip = std::move(clip),
            .icon = "obj",
            .nextBlocker = "next_hit",
            .previousBlocker = "prev_hit",
            .lastPage = 1,
            .dimmed = 0.58};
}

}  // namespace

Form firstForm() {
    return {.mainView = "s1",
            .backButton = "bck_btn",
            .cover = "stopAction_mc",
            .startLowersCovers = false,
            .takenFlag = "t",
            .usedFlag = "h",
            .useOn = Event::Click,
            .bar = earlyBar("storagedevice"),
            .panels = {.cover = "panelStop_mc",
                       .closeOn = Event::Press,
                       .open = {580, 330},
                       .closed = {{580, 1500}},
                       .closing = 500ms}};
}

// Panels do not slide here: an opening time of 0 puts them in place at once, and without a closed
// place they are just hidden. A miss leaves both the selection and its glow, the latter by
// default.
Form earlyForm() {
    return {.mainView = "pg1",
            .backOn = Event::Click,
            .backDelay = 100ms,
            .cover = "",
            .startLowersCovers = false,
            .takenFlag = "n",
            .missKeepsSelection = true,
            .bar = earlyBar("inventory"),
            .panels = {.cover = "panel_mc",
                       .closeOn = Event::Press,
                       .open = {600.75, 321.9},
                       .opening = 0ms,
                       .closed = std::nullopt,
                       .openedFlag = "h"}};
}

Form threeWallForm() {
    // After a miss the object stays selected without a glow, so the next target still tries it.
    // The panels start as a copy of lateForm's, so a change of place or timing there moves these
    // too.
    Form form{.startDelay = 200ms,
              .leaveDelay = 500ms,
              .backButton = "backbtn",
              .backOn = Event::Click,
              .cover = "",
              .takenFlag = "temp",
              .missKeepsSelection = true,
              .missKeepsGlow = false,
              .bar = {.clip = "inventorybox1",
                      .icon = "obj",
                      .nextBlocker = "nexthit",
                      .previousBlocker = "prevhit"},
              .panels = lateForm().panels};
    form.panels.cover = "stop_panel";
    form.panels.coversOptions = false;
    form.panels.closeOn = Event::Press;
    return form;
}

// `from` is needed because a closed panel rests at x = -1037: each opening first puts it back at
// 1899, so it comes in from the right and leaves to the left.
Form lateForm() {
    return {
        .leaveDelay = 500ms,
        .panels = {.from = {{1899, 326}}, .open = {564, 326}, .closed = {{-1037, 326}}, .closing = 500ms}};
}

}  // namespace rooms
