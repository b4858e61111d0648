/*
 * Runs a drag as one trace: startTrace() hooks the screen's move and release, moved() tests the
 * ball on each move, and released() judges the result. endTrace() takes both hooks off again, so a
 * trace that moved() ends early does not reach released(). PathTrace wants one unbroken run
 * through its checkpoints, while PairTrace gathers touches over several drags.
 */
#include "rooms/framework/puzzles/trace_drag.h"

#include <algorithm>

#include "rooms/framework/inventory_bar.h"

namespace rooms {

bool TraceDrag::touches(const Names& areas) const {
    return std::any_of(areas.begin(), areas.end(),
                       [this](const auto& area) { return ball().overlaps(clip().child(area)); });
}

void TraceDrag::startTrace(std::uint32_t colour, double width) {
    Clip& paper = clip().child("mc");
    paper.startLine(colour, width, paper.pointer());
    ball().startDrag();
    clip().onScreen(Event::Move, "move_fun", [this, &paper](auto&) {
        moved();
        paper.lineTo(paper.pointer());
    });
    // The trace ends first, so released() finds the drag stopped and the line erased.
    clip().onScreen(Event::Release, "up_fun", [this](auto&) {
        endTrace();
        released();
    });
}

void TraceDrag::endTrace() {
    ball().stopDrag();
    clip().offScreen(Event::Move, "move_fun");
    clip().offScreen(Event::Release, "up_fun");
    clip().child("mc").eraseLine();
}

void PathTrace::onBuilt() {
    // Taken before a drag can move the ball, as sendHome() returns it to this point.
    home_ = ball().position();
    ball().arm(Event::Press, "balldownfun", [this](auto&) { startTrace(0x003399, 1); });
}

void PathTrace::moved() {
    // The ball has to be on a checkpoint that it has reached, or on the next one. The earliest of those
    // counts.
    const std::vector<Clip*> checkpoints = pieces("hit");
    // With 4 checkpoints and 1 reached, the first two are open, so the ball cannot skip to the
    // third. The minimum keeps the range within the list once all 4 are reached.
    const auto open = checkpoints.begin() + std::ptrdiff_t(std::min(reached_ + 1, checkpoints.size()));
    const auto on =
        std::find_if(checkpoints.begin(), open, [this](Clip* area) { return ball().overlaps(*area); });
    // Off the open checkpoints the count falls to 0. Back on the first after reaching 3, the
    // maximum keeps it at 3.
    reached_ = on == open ? 0 : std::max(reached_, std::size_t(on - checkpoints.begin()) + 1);

    if (touches({"hita", "hitb", "hitc", "hitd", "hite"})) {
        endTrace();
        sendHome();
    }
}

void PathTrace::released() {
    sendHome();
    if (reached_ == pieces("hit").size() && rules_.gate(room())) succeed(rules_.success);
}

void PathTrace::sendHome() {
    ball().tween(1000ms, {.x = home_.x, .y = home_.y});
}

void PairTrace::onBuilt() {
    for (const std::string_view pair : Pairs) {
        armPieces(pair, [this](Clip&) {
            ball().setVisible(true);
            startTrace(0xff0000, 4);
        });
    }
}

void PairTrace::moved() {
    for (const std::string_view pair : Pairs) {
        for (const Clip* end : pieces(pair)) {
            if (ball().overlaps(*end)) touched_.insert(end);
        }
    }
    const std::vector<Clip*> obstacles = pieces("hit");
    if (std::any_of(obstacles.begin(), obstacles.end(),
                    [this](Clip* obstacle) { return ball().overlaps(*obstacle); })) {
        // Cleared before showGlows(), which reads this set, so that the glows go out.
        touched_.clear();
        showGlows();
        endTrace();
    }
}

void PairTrace::released() {
    showGlows();
    if (std::all_of(std::begin(Pairs), std::end(Pairs),
                    [this](std::string_view pair) { return joined(pair); }))
        succeed(rules_.success);
}

bool PairTrace::joined(std::string_view pair) const {
    const std::vector<Clip*> ends = pieces(pair);
    return std::all_of(ends.begin(), ends.end(), [this](const Clip* end) { return touched_.contains(end); });
}

void PairTrace::showGlows() {
    for (const std::string_view pair : Pairs) {
        for (Clip* end : pieces(pair))
            end->setGlow(joined(pair) ? std::optional(InventoryBar::SlotGlow) : std::nullopt);
    }
}

}  // namespace rooms
