/*
 * Lets a press choose a piece and a press on a slot place it, hiding the piece and making the slot
 * opaque if the two belong together. Placed pieces are not recorded anywhere else: the picture is
 * whole once no piece is visible, and then the flag is set.
 */
#include "rooms/framework/puzzles/jigsaw.h"

#include <algorithm>

#include "rooms/framework/room.h"

namespace rooms {
namespace {

constexpr double EmptySlotAlpha = 0.08;
constexpr stage::Glow ChosenGlow{.colour = 0xff0000, .blur = 2, .strength = 2, .quality = 2};

}  // namespace

void Jigsaw::onBuilt() {
    if (room().is(rules_.sets)) return;
    clip().after(300ms, [this] {
        armPieces("pc", [this](Clip& piece) {
            choose(&piece);
            armPieces("s", [this](Clip& slot) { place(slot); });
        });
    });
}

void Jigsaw::choose(const Clip* piece) {
    chosen_ = piece;
    for (Clip* each : pieces("pc")) each->setGlow(each == piece ? std::optional(ChosenGlow) : std::nullopt);
}

void Jigsaw::place(Clip& slot) {
    // After a restart the slots still listen while chosen_ is null, which equals no piece, so such
    // a press places nothing.
    if (Clip& piece = pieceOf(slot); &piece == chosen_) {
        piece.setVisible(false);
        slot.setAlpha(1);
    }
    clip().after(300ms, [this] { testCompletion(); });
}

void Jigsaw::testCompletion() {
    const std::vector<Clip*> left = pieces("pc");
    // Quick presses can queue several tests; the flag keeps a later one from calling interAdFun
    // again.
    if (room().is(rules_.sets) ||
        std::any_of(left.begin(), left.end(), [](const Clip* piece) { return piece->visible(); }))
        return;
    room().set(rules_.sets);
    room().shell().interAdFun();
}

void Jigsaw::restart() {
    // The last piece may have been placed so lately that its test is still to come.
    testCompletion();
    if (room().is(rules_.sets)) return;
    choose(nullptr);
    for (Clip* piece : pieces("pc")) piece->setVisible(true);
    for (Clip* slot : pieces("s")) slot->setAlpha(EmptySlotAlpha);
}

}  // namespace rooms
