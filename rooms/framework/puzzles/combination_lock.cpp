#include "rooms/framework/puzzles/combination_lock.h"

namespace rooms {

void CombinationLock::onBuilt() {
    clip().after(rules_.armedAfter,
                 [this] { armPieces(buttons(), [this](Clip& button) { click_fun(button.number()); }); });
}

void CombinationLock::click_fun(int number) {
    stepPiece(clip().child(dials(), number));
    if (!piecesShow(dials(), solution()) || !rules_.gate(room())) return;
    if (!rules_.staysArmed) disarmPieces(buttons());
    succeed(rules_.success);
}

}  // namespace rooms
