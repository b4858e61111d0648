/*
 * Takes two presses to fill a socket: choose() stores the selector's number, and fill() spends
 * that choice on the next socket. The pictures' frames are the record of progress, so choose()
 * leaves filled ones as they are and fill() reads them for the win.
 */
#include "rooms/framework/puzzles/socket_fill.h"

#include <algorithm>

#include "rooms/framework/room.h"

namespace rooms {

void SocketFill::onBuilt() {
    clip().after(100ms, [this] {
        armPieces("s", [this](Clip& selector) { choose(selector.number()); });
        armPieces("ss", [this](Clip& socket) { fill(socket); });
    });
}

void SocketFill::choose(int selector) {
    chosen_ = selector;
    for (Clip* button : pieces("s")) {
        if (button->frameCount() >= Pressed) button->show(button->number() == selector ? Pressed : 1);
    }
    for (Clip* picture : pieces("w")) {
        if (picture->frame() == Filled) {
            picture->setGlow(std::nullopt);
            continue;
        }
        const bool waiting = picture->number() == selector;
        picture->setGlow(waiting ? std::optional(InventoryBar::IconGlow) : std::nullopt);
        if (picture->frameCount() >= Waiting) picture->show(waiting ? Waiting : Empty);
    }
}

void SocketFill::fill(const Clip& socket) {
    // Returns before the choice is spent, so a press without a selected object leaves the selector
    // waiting.
    if (room().bar().selected() == 0 || !rules_.gate(room())) return;
    const bool chosen = chosen_ == socket.number();
    // Ends the choice before the object is tried, so a misfit also costs a new press on the
    // selector.
    choose(0);
    if (!chosen || !room().objects().tryUse(socket)) return;

    clip().child("w", socket.number()).show(Filled);
    const std::vector<Clip*> pictures = pieces("w");
    if (std::all_of(pictures.begin(), pictures.end(),
                    [](const Clip* picture) { return picture->frame() == Filled; }))
        succeed(rules_.success);
}

}  // namespace rooms
