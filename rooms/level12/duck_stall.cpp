/*
 * Fills the stall's hollows by matching the last hollow pressed with the last button pressed.
 * Flags open16 to open18 bring filled hollows back when the stall is shown again.
 */
#include "rooms/level12/duck_stall.h"

#include "rooms/framework/room.h"
#include "rooms/framework/steps.h"

namespace rooms::level12 {

void DuckStall::onFrame(int frame) {
    if (frame == Filled) return offer({"thing10"})(room(), clip());

    armPieces("p", [this](Clip& hollow) { note(st1_, hollow); });
    armPieces("r", [this](Clip& button) { note(st2_, button); });
    for (Clip* hollow : pieces("p")) {
        if (room().is(numbered("open", 15 + hollow->number()))) hollow->show(Filled);
    }
    openIfFull();
}

void DuckStall::note(int& last, const Clip& pressed) {
    last = pressed.number();
    // Hollow 2 and button 2 match in either order. Because last refers to st1_ or st2_, the reset
    // zeroes it too, and the loop below then lights no button.
    if (Clip& hollow = clip().child("p", last); st1_ == st2_ && room().objects().tryUse(hollow)) {
        hollow.show(Filled);
        st1_ = st2_ = 0;
        openIfFull();
    }
    // Whichever half of a pair has been pressed, its button lights up.
    for (Clip* button : pieces("r")) button->show(button->number() == last ? 2 : 1);
}

void DuckStall::openIfFull() {
    if (piecesShow("p", {Filled, Filled, Filled})) clip().show(Filled);
}

}  // namespace rooms::level12
