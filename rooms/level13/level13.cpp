#include "rooms/level13/level13.h"

#include "rooms/framework/late.h"
#include "rooms/framework/puzzles/combination_lock.h"
#include "rooms/framework/puzzles/press_in_order.h"

namespace rooms::level13 {
namespace {

Names pickup(Object object) {
    return {numbered("thing", object)};
}

std::vector<View> views() {
    const Names closeUps{"", "bench", "cupboard", "vine", "door", "fernCase", "fountain", "flowerStand"};
    return {
        {"bg1", "", hotspots("hit", closeUps, 1, 7)},
        {"bench", "bg1", offer(pickup(EmptyCan))},
        {"cupboard", "bg1"},
        {"vine", "bg1"},
        {"door", "bg1"},
        {"fernCase", "bg1"},
        {"fountain", "bg1"},
        {"flowerStand", "bg1"},
    };
}

std::vector<Use> uses() {
    return {
        {.target = "tap", .objects = {TapWheel}, .sets = "waterOn", .then = show("fountain", 2)},
        {.target = "tap",
         .objects = {EmptyCan},
         .when = "waterOn",
         .sets = "canFilled",
         .then = show("fountain", 3)},
        {.target = "soil", .objects = {FullCan}, .sets = "vineWatered", .then = show("vine", 2)},
        {.target = "latch", .objects = {Shears}, .sets = "ivyCut", .then = show("gardenDoor", 2)},
        {.target = "latch",
         .objects = {GardenKey},
         .when = "ivyCut",
         .sets = "doorUnlocked",
         .then = show("gardenDoor", 3)},
    };
}

/// Shut behind its puzzle on frame 1, and offering what it holds on frame 2.
Frames lockedHolder(std::string openFlag, Object holds) {
    return selfRestoring({{std::move(openFlag), 2}}) + pickupHolder({.offers = pickup(holds)});
}

Success opensHolder(std::string openFlag) {
    return {.then = set(std::move(openFlag)), .onHost = show(2)};
}

ClipKinds classes() {
    return {
        // The seed chest asks how many of each flower bloom on the stand. They can be counted from afar, so
        // there is no gate.
        {"SeedChest", lockedHolder("chestOpen", TapWheel)},
        {"BloomDials", puzzle<CombinationLock>({.dials = "dial", .success = opensHolder("chestOpen")})},

        // Dry, running, and with the can under its spout.
        {"Fountain",
         targetClip("tap", {{"waterOn", 2}, {"canFilled", 3}}) + onFrame(3, offer(pickup(FullCan)))},

        // Parched, watered, rising, and in bloom with a visitor on each flower.
        {"Vine", targetClip("soil", {{"vineWatered", 4}}) + steppedAnimation({.last = 4, .step = 600ms})},

        // The tool cupboard asks for those visitors, from root to tip.
        {"ToolCupboard", lockedHolder("cupboardOpen", Shears)},
        {"VisitorButtons", puzzle<PressInOrder>({.rounds = {{.buttons = "button"}},
                                                 .mark = PressInOrder::Mark::Frame,
                                                 .ignoresMarked = true,
                                                 .gate = "vineWatered",
                                                 .success = opensHolder("cupboardOpen")})},

        // The fern case opens once its tiles have been turned to make a butterfly.
        {"FernCase", lockedHolder("caseOpen", GardenKey)},
        {"ButterflyTiles", puzzle<CombinationLock>({.dials = "tile", .success = opensHolder("caseOpen")})},

        // Overgrown, cut free, unlocked, ajar, and open.
        {"GardenDoor", targetClip("latch", {{"ivyCut", 2}, {"doorUnlocked", 5}}) +
                           steppedAnimation({.first = 3, .last = 5, .then = endRoom(), .leavesCover = true})},
    };
}

}  // namespace

Plan plan() {
    return {
        .level = 13,
        .form = lateForm(),
        .flags =
            family("th", EmptyCan, GardenKey) + Names{"chestOpen", "waterOn", "canFilled", "vineWatered",
                                                      "cupboardOpen", "caseOpen", "ivyCut", "doorUnlocked"},
        .views = views(),
        .objectCount = GardenKey,
        .uses = uses(),
        .classes = classes(),
    };
}

}  // namespace rooms::level13
