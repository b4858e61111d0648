/*
 * Steps a dial at each press and then compares all dials with the solution; a lock that has
 * already been opened is built showing it, with nothing armed.
 */
#include "rooms/framework/puzzles/combination_lock.h"

namespace rooms {

void CombinationLock::onBuilt() {
    if (rules_.opened(room())) return showSolution();
    clip().after(rules_.armedAfter,
                 [this] { armPieces(buttons(), [this](Clip& button) { click_fun(button.number()); }); });
}

void CombinationLock::click_fun(int number) {
    Clip& dial = clip().child(dials(), number);
    // This comes before the dial steps: a dial leaving frame 3 puts its button on frame 4, even if
    // the dial itself wraps to 1.
    if (rules_.buttonsMirror) clip().child(buttons(), number).show(dial.frame() + 1);
    stepPiece(dial);
    if (!piecesShow(dials(), solution()) || !rules_.gate(room())) return;
    if (!rules_.staysArmed) disarmPieces(buttons());
    succeed(rules_.success);
}

void CombinationLock::showSolution() {
    int number = 0;
    for (const int state : solution()) {
        clip().child(dials(), ++number).show(state);
        if (rules_.buttonsMirror) clip().child(buttons(), number).show(state + 1);
    }
}

}  // namespace rooms
