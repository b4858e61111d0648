/*
 * Tries the solvers in turn on a puzzle until one returns true, and holds the helpers they share.
 * A solver that throws ends the search, since work catches nothing. The helpers read the clips'
 * live state between presses or waits, and give up with Blocked instead of looping for ever.
 */
#include "tools/replay/solvers/solvers.h"

namespace replay {

using namespace std::chrono_literals;

void work(Player& player, Clip& puzzle) {
    constexpr bool (*Solvers[])(Player&, Clip&) = {
        solveClock,        solveCombinationLock, solveDuckStall,  solveHighlightStepper, solveJigsaw,
        solveKeyboard,     solveLampShy,         solveNumberBox,  solvePairMatch,        solvePressInOrder,
        solveRotaryDial,   solveRotarySweep,     solveSocketFill, solveStagedPattern,    solveTileSwap,
        solveTimedRelease, solveTraceDrag,
    };
    // The view may change while a solver works. Its clips then take no pointer, but they must stay to say so.
    std::vector<stage::ClipPtr> held;
    player.session().room().clip().forEach([&held](Clip& clip) { held.push_back(clip.shared_from_this()); });

    for (const auto solver : Solvers) {
        if (solver(player, puzzle)) return;
    }
    throw std::logic_error("no solver knows the puzzle " + puzzle.className());
}

void awaitArmed(Player& player, const Clip& piece) {
    // The piece is looked at before each wait, so an armed one costs no time. One that never arms
    // gets 31 waits, 1550ms in all, before the throw.
    for (Ms waited = 0ms; !isControl(piece); waited += 50ms) {
        if (piece.removed() || waited > 1500ms) throw Blocked(piece.path() + " does not answer");
        player.wait(50ms);
    }
}

Clip& firstOf(const std::vector<Clip*>& pieces, const Clip& puzzle) {
    if (pieces.empty())
        throw stage::ArtError(puzzle.path() + " has nothing to press: is its solution empty?");
    return *pieces.front();
}

int objectFor(rooms::Room& room, const Clip& socket) {
    for (const rooms::Use& use : room.plan().uses) {
        for (const int object : use.objects) {
            // The first match in the plan's order wins, and an object no longer in the bar is
            // passed over.
            if (room.bar().holds(object) && room.objects().isTargetOf(use, socket)) return object;
        }
    }
    throw Blocked("nothing in the bar fits " + socket.path());
}

void turnTo(Player& player, const Clip& button, const Clip& dial, int frame) {
    for (int presses = 0; dial.frame() != frame; ++presses) {
        // A dial of 4 frames gets up to 5 presses, enough for a full round.
        if (presses > dial.frameCount())
            throw Blocked(dial.path() + " does not turn to state " + std::to_string(frame));
        player.press(button);
    }
}

}  // namespace replay
