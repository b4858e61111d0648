/*
 * Steps two dials by presses and, once they match the solution and the gate holds, sets the lock's
 * flag and lets the box open.
 */
#include "rooms/level1/number_box.h"

#include "rooms/framework/room.h"
#include "rooms/framework/steps.h"
#include "rooms/level1/level1.h"

namespace rooms::level1 {

void NumberBox::onBuilt() {
    for (int index = 0; index < Dials; ++index)
        dial(index).arm(Event::Press, "oboxfun", [this, index](auto&) { oboxfun(index); });
    box().arm(Event::Press, "oboxopen", [this](auto&) { oboxopen(); });
}

bool NumberBox::solved() const {
    return room().is(rules_.sets);
}

void NumberBox::showSolution() {
    for (int index = 0; index < Dials; ++index) dial(index).show(solution().at(index));
}

void NumberBox::oboxfun(int index) {
    int& count = counts_.at(index);
    // With 10 frames, 3 goes to 4 and 10 goes back to 1.
    count = count % dial(index).frameCount() + 1;
    dial(index).show(count);
    // Judged only at a press, so numbers set before the gate holds must be dialled again.
    if (solution() != std::vector{dial(0).frame(), dial(1).frame()} || !rules_.gate(room())) return;
    room().set(rules_.sets);
    holdPlayer()(room(), clip());
}

void NumberBox::oboxopen() {
    if (!solved()) return;
    stepPiece(box());
    if (box().frame() == 1) showBack()(room(), clip());
}

// Must run on a direct child of the lock's clip, since the lock is found through parent().
Step showFoundNumbers() {
    return [](Room&, Clip& box) {
        NumberBox& lock = box.parent()->code<NumberBox>();
        if (lock.solved()) lock.showSolution();
    };
}

}  // namespace rooms::level1
