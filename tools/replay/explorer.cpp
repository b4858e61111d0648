/*
 * Gathers what can be done on the screen now, picks the move made longest ago and makes it. Moves
 * are known by text keys, not by clips, so the record of when each was last made outlives the
 * clips themselves. A key or a flag not met before resets the count of vain moves, which is how
 * callers tell progress from going round in circles.
 */
#include "tools/replay/explorer.h"

#include "rooms/framework/puzzles/puzzle.h"

namespace replay {

using namespace std::chrono_literals;
using rooms::Objects;
using stage::Event;

std::vector<Explorer::Move> Explorer::moves() const {
    rooms::Room& room = player_.session().room();
    const rooms::ItemPanel* panel = room.objects().openPanel();
    std::vector<Move> found;
    addMoves(room.clip(), panel ? panel->panel : std::string(room.view()), false, found);

    // A new object is looked at wherever it is found, and again on each round of the main view.
    for (const rooms::ItemPanel& row : room.plan().panels) {
        if (panel || !room.bar().holds(row.object)) continue;
        // Away from the main view an object is offered until it has been examined once. In the
        // main view it is always offered, and its age decides when its turn comes.
        if (room.view() == room.form().mainView || !lastMade_.contains(row.panel)) {
            found.push_back({Kind::Examine, row.panel, nullptr, row.object});
        }
    }
    return found;
}

void Explorer::addMoves(Clip& clip, const std::string& place, bool inPuzzle, std::vector<Move>& found) const {
    rooms::Room& room = player_.session().room();
    if (!clip.visible() || &clip == &room.bar().clip() || clip.name().ends_with("_inv")) return;

    const bool puzzle = clip.as<rooms::Puzzle>() != nullptr;
    if (puzzle || isControl(clip)) {
        // The parent's frame is part of the key, so the same clip counts as a new move once its
        // parent shows another frame.
        const std::string key = place + ' ' + clip.path() + ' ' + std::to_string(clip.parent()->frame());
        if (puzzle) found.push_back({Kind::Solve, key + " solve", &clip});
        if (clip.listens(Event::Press, Objects::TakeHandler)) {
            found.push_back({Kind::Take, key, &clip});
        } else if (clip.listens(room.form().useOn, Objects::UseHandler)) {
            // A target for which no fitting object is held yields no move at all, not even a plain
            // press.
            for (const rooms::Use& use : room.plan().uses) {
                for (const int object : use.objects) {
                    if (!room.bar().holds(object) || !room.objects().isTargetOf(use, clip)) continue;
                    found.push_back({Kind::Use, key + " with " + std::to_string(object), &clip, object});
                }
            }
        } else if (!puzzle && !inPuzzle) {
            // Plain presses inside a puzzle are left to its solve move.
            const bool leaves = clip.listens(room.form().backOn, "backfun") ||
                                clip.listens(room.form().panels.closeOn, "closefunc");
            found.push_back({leaves ? Kind::Leave : Kind::Press, key, &clip});
        }
    }
    for (const Clip::Layer& layer : clip.layers()) {
        if (layer.child) addMoves(*layer.child, place, inPuzzle || puzzle, found);
    }
}

bool Explorer::possible(const Move& move) const {
    return !move.clip || player_.reach(*move.clip);
}

bool Explorer::move() {
    std::vector<Move> choice = moves();
    std::ranges::shuffle(choice, random_);
    // A move never made sorts as 0, and the clock starts at 1. So an untried press (0, false)
    // comes before an untried exit (0, true), and both before a press made seventh (7, false). The
    // sort is stable, so equals keep their shuffled order.
    std::ranges::stable_sort(choice, {}, [this](const Move& move) {
        const auto made = lastMade_.find(move.key);
        return std::pair(made == lastMade_.end() ? 0 : made->second, move.kind == Kind::Leave);
    });
    ++movesInVain_;
    const auto chosen = std::ranges::find_if(choice, [this](const Move& move) { return possible(move); });
    if (chosen == choice.end()) {
        player_.wait(100ms);
        return false;
    }
    // The time is noted before the move is made, so a blocked move also goes to the back of the
    // queue.
    if (lastMade_.insert_or_assign(chosen->key, ++clock_).second) takeHeart();
    try {
        make(*chosen);
    } catch (const Blocked&) {
        // Something came in between. The move comes round again.
    }
    // The flags must be noted first, or a use or a solve would cut the expression short and skip
    // them.
    return noteFlags() || chosen->kind == Kind::Use || chosen->kind == Kind::Solve;
}

void Explorer::make(const Move& move) {
    if (move.kind == Kind::Solve) return player_.solve(*move.clip);
    // Keeps the clip alive in case it leaves the stage while the object is fetched.
    const stage::ClipPtr held = move.clip ? move.clip->shared_from_this() : nullptr;
    if (move.object != 0) player_.fetch(move.object);
    if (held) player_.press(*held);
}

bool Explorer::noteFlags() {
    if (!player_.session().inRoom()) return false;
    // The set never shrinks, so a flag that is cleared and set again is not news.
    const std::size_t before = flagsSeen_.size();
    for (const auto& [flag, isSet] : player_.session().room().flags()) {
        if (isSet) flagsSeen_.insert(flag);
    }
    if (flagsSeen_.size() == before) return false;
    takeHeart();
    return true;
}

// Waits in steps of 250 ms: up to 40 of them (10 s) while anything is scheduled, but no more than
// 12 (3 s) for clips that merely play.
void Explorer::settle() {
    stage::Stage& stage = player_.session().stage();
    const auto playing = [&] {
        bool any = false;
        stage.root().forEach([&](Clip& clip) { any |= clip.playing(); });
        return any;
    };
    // Some animations loop for ever.
    for (int i = 0; i < 40 && (stage.schedule().pending() || (i < 12 && playing())); ++i) player_.wait(250ms);
}

}  // namespace replay
