#include "rooms/framework/late.h"
#include "rooms/framework/puzzles/combination_lock.h"
#include "rooms/framework/puzzles/tile_swap.h"
#include "rooms/level11/level11.h"

namespace rooms::level11 {
namespace {

ClipKind tiles(Object clue, Success success) {
    // Dealt as the level's data has it, so that the room's own view shows the tiles as the close-up does.
    return puzzle<TileSwap>(
        {.tiles = "s", .armedAfter = 0ms, .gate = examined(clue), .success = std::move(success)});
}

ClipKind painting(std::string result) {
    return tiles(
        Album, {.then = {set(std::move(result)), when(paintingsWhole(), freeObject(Album)), goTo("zoom44")}});
}

ClipKind lock(Condition clueSeen, Step then) {
    return puzzle<CombinationLock>(
        {.dials = "s", .gate = std::move(clueSeen), .success = {.then = std::move(then)}});
}

}  // namespace

ClipKinds puzzles() {
    return {
        // The box, from the fan.
        {"soll1", tiles(Fan, {.then = {set("open1"), freeObject(Fan)}, .onHost = show(2)})},
        // The chest, from the leaves on the scroll.
        {"soll2", lock("open8", {set("open2"), goTo("zoom17")})},
        // The lotus, from the lanterns in the garden.
        {"soll3", lock("open11", {set("open3"), freeObject(Spyglass), goTo("zoom42")})},
        // The cabinet's carp, pagoda and crane, from the album.
        {"soll4", painting("open4")},
        {"soll5", painting("open5")},
        {"soll6", painting("open6")},
        // The door, from the kettle's steam.
        {"soll7", lock("use11", {set("open15"), goTo("zoom52")})},
    };
}

}  // namespace rooms::level11
