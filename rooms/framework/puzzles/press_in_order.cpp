/*
 * Keeps a count of right presses for each round and compares a new press with the entry of the
 * order at that count. A right press marks its button and raises the count; any other that is not
 * ignored goes to slip, which zeroes the count and clears the marks, at once or after a delay.
 * Completing an order applies the ending rule and then runs the round's own step.
 */
#include "rooms/framework/puzzles/press_in_order.h"

#include <algorithm>
#include <span>

#include "rooms/framework/steps.h"

namespace rooms {

const std::vector<int>& PressInOrder::order(std::size_t round) const {
    if (rounds().size() == 1) return solution();
    return clip().pack()->data(clip().className() + '.' + rounds().at(round).buttons);
}

void PressInOrder::onBuilt() {
    clip().after(rules_.armedAfter, [this] {
        for (std::size_t round = 0; round < rounds().size(); ++round)
            armPieces(rounds()[round].buttons, [this, round](Clip& button) { click_fun(round, button); });
    });
}

void PressInOrder::click_fun(std::size_t round, Clip& button) {
    // These are the entries already stepped through: with the order 3, 1, 2 and a count of 2,
    // presses on 3 and 1 are ignored.
    const auto marked = std::span(order(round)).first(steps_[round]);
    if (rules_.ignoresMarked && std::count(marked.begin(), marked.end(), button.number()) > 0) return;
    if (rules_.staysDown) button.show(2);

    bool solved = false;
    if (expects(round, button)) {
        setMark(button, true);
        if (++steps_[round] == order(round).size()) {
            complete(round);
            // Just the last round in the list brings the success. Earlier ones are not checked
            // here, so a required sequence has to come from `open` or the gate.
            solved = round + 1 == rounds().size();
        }
    } else {
        slip(round);
    }
    if (rules_.success && (solved || rules_.repeatsWhile(room()))) succeed(*rules_.success);
}

bool PressInOrder::expects(std::size_t round, const Clip& button) const {
    const std::size_t step = steps_[round];
    // The size test must come first: a count left at the full length would otherwise index past
    // the end of the order.
    return step < order(round).size() && order(round)[step] == button.number() &&
           rounds()[round].open(clip()) && (step > 0 || rules_.gate(room()));
}

void PressInOrder::complete(std::size_t round) {
    switch (rules_.ending) {
        case Ending::Disarmed: disarmPieces(rounds()[round].buttons); break;
        case Ending::GoesRound: steps_[round] = 0; break;
        // The count stays full, so expects refuses the next press that reaches it, and that slip
        // zeroes the count.
        case Ending::Cleared: setMarks(round, false); break;
    }
    rounds()[round].done(room(), clip());
}

void PressInOrder::slip(std::size_t round) {
    steps_[round] = 0;
    if (rules_.slipShows == 0ms) return setMarks(round, false);
    clip().after(rules_.slipShows, [this, round] { setMarks(round, false); });
}

void PressInOrder::restart() {
    for (std::size_t round = 0; round < rounds().size(); ++round) {
        steps_[round] = 0;
        setMarks(round, false);
    }
}

// The counts in steps_ are left alone, so this changes what is shown and not which press is
// expected next.
void PressInOrder::markAll() {
    for (std::size_t round = 0; round < rounds().size(); ++round) setMarks(round, true);
}

void PressInOrder::setMark(Clip& button, bool marked) {
    switch (rules_.mark) {
        case Mark::Glow: return button.setGlow(marked ? std::optional(rules_.glow) : std::nullopt);
        case Mark::Frame: return button.show(marked ? 2 : 1);
        case Mark::Light: {
            Clip& light = clip().child("l", button.number());
            return marked ? light.play(2) : light.show(1);
        }
    }
}

void PressInOrder::setMarks(std::size_t round, bool marked) {
    for (Clip* button : pieces(rounds()[round].buttons)) setMark(*button, marked);
}

Step restartOrder(std::string path) {
    return inside(std::move(path), [](Room&, Clip& clip) { clip.code<PressInOrder>().restart(); });
}

Step markOrder(std::string path) {
    return inside(std::move(path), [](Room&, Clip& clip) { clip.code<PressInOrder>().markAll(); });
}

}  // namespace rooms
