#include "rooms/framework/late.h"
#include "rooms/framework/puzzles/combination_lock.h"
#include "rooms/framework/puzzles/socket_fill.h"
#include "rooms/framework/puzzles/staged_pattern.h"
#include "rooms/level9/level9.h"

namespace rooms::level9 {
namespace {

ClipKind cupboardLock(Condition gate, Step then) {
    return puzzle<CombinationLock>(
        {.dials = "s", .gate = std::move(gate), .success = {.then = std::move(then)}});
}

/// Buttons lower four weights, until they hang like those on the wall. Opened, the weights stay there.
ClipKind weightLock(const std::string& opens, Step then = {}) {
    return puzzle<CombinationLock>({.dials = "l",
                                    .buttons = "s",
                                    .armedAfter = 0ms,
                                    .gate = "cl4",
                                    .opened = opens,
                                    .success = {.then = {set(opens), std::move(then)}}});
}

}  // namespace

ClipKinds puzzles() {
    return {
        // The blue cupboard, from the owl's card.
        {"puzz1", cupboardLock(examined(Envelope), {set("open1"), freeObject(Envelope), goTo("zoom14")})},
        // The oak cabinet, from the wheels of the watch.
        {"puzz2", cupboardLock(examined(Watch), {set("open2"), freeObject(Watch), goTo("zoom38")})},
        // The green cupboard, from the figures of the tower movement.
        {"puzz3", cupboardLock("open26", {set("open3"), goTo("zoom41")})},
        // The bell chest, as the blueprint shows.
        {"puzz4", puzzle<SocketFill>(
                      {.gate = "cl2", .success = {.delay = 0ms, .then = {set("open14"), goTo("zoom20")}}})},
        // The strongbox.
        {"puzz5", weightLock("open16", goTo("zoom30"))},
        // The letter clock, from the blackboard.
        {"puzz6", puzzle<StagedPattern>(
                      {.gate = "cl1", .stages = family("open", 21, 24), .success = {.onHost = show(3)}})},
        // The blind before the tower movement's figures.
        {"puzz7", weightLock("open26")},
    };
}

}  // namespace rooms::level9
