/*
 * Plays one level with random input until it ends or something throws, and turns a throw into a
 * route that can be printed. The explorer's moves are first mixed with stray taps and short waits,
 * then the explorer goes on alone and settles before each move. Both phases draw from one seeded
 * generator. Asking whether the room is still there also checks its bar, so a broken bar ends the
 * search at once.
 */
#include "tools/replay/dead_ends.h"

#include "tools/replay/explorer.h"

namespace replay {
namespace {

using namespace std::chrono_literals;

// How many moves without anything new each player makes before giving up.
constexpr int HastyPatience = 400;
constexpr int Patience = 4000;

// Throws at the first icon that disagrees with its slot. An object without a slot may still be
// visible if its origin lies off the screen.
void checkBar(rooms::Room& room) {
    rooms::InventoryBar& bar = room.bar();
    const rooms::ItemPanel* panel = room.objects().openPanel();
    for (int object = 1; object <= room.plan().objectCount; ++object) {
        const Clip& icon = bar.icon(object);
        const auto fault = [object](const char* what) {
            throw std::logic_error("icon " + std::to_string(object) + what);
        };
        if (!bar.holds(object)) {
            if (icon.visible() && stage::Screen.contains(icon.toStage()(Point{})))
                fault(" shows, but holds no slot");
            continue;
        }
        if (icon.position() != bar.slotOf(object).position()) fault(" is not on its slot");
        // An object that some use keeps may be hidden while it holds its slot. This goes by the
        // plan, not by whether the object is in use just now.
        const bool lent = std::ranges::any_of(room.plan().uses, [object](const rooms::Use& use) {
            return use.keeps && std::ranges::count(use.objects, object) > 0;
        });
        if (!icon.visible() && !lent && !(panel && panel->object == object))
            fault(" holds a slot, but is hidden");
    }
}

class Search {
public:
    Search(Kit& kit, unsigned seed) : session_(kit), random_(seed) {}

    void run(int level) {
        player_.chooseLevel(level);
        while (playing() && explorer_.movesInVain() < HastyPatience) {
            const bool ticklish = explorer_.move();
            // A ticklish move brings 0 to 4 strays, any other move a single one a quarter of the
            // time. The pause before each ends the loop if the level is over.
            for (int strays = ticklish ? roll(5) : roll(4) == 0; strays > 0 && pause(); --strays) stray();
            pause();
        }
        // Otherwise the patient phase would start with the vain moves of the hasty one already
        // counted.
        explorer_.takeHeart();
        for (explorer_.settle(); playing(); explorer_.settle()) {
            if (explorer_.movesInVain() > Patience) throw std::logic_error("the level cannot be finished");
            explorer_.move();
        }
        // The level may end in either phase, so the saves are counted here, after both.
        if (session_.notes().saves.size() != 1)
            throw std::logic_error("the end step did not run exactly once");
    }

    const Player& player() const { return player_; }

private:
    int roll(std::size_t sides) { return int(random_() % sides); }

    bool playing() {
        if (session_.inRoom()) checkBar(session_.room());
        return session_.inRoom();
    }

    /// Up to 400 ms, mostly much less. Returns whether the room is still there.
    bool pause() {
        player_.wait(Ms(roll(2) == 0 ? roll(401) : roll(60)));
        return playing();
    }

    void stray() {
        rooms::Room& room = session_.room();
        const std::vector<int>& held = room.bar().held();
        try {
            // Of twelve equal chances, 9 to 11 fall to the back button, a quarter of all strays.
            // The options get one in twelve times one in four, or 1 in 48.
            switch (roll(12)) {
                case 0: return tapInRoom({double(roll(1280)), double(roll(720))});
                case 1:
                case 2: return tapInRoom(player_.lastTap());
                case 3: return player_.press(roll(2) == 0 ? "next_inv" : "prev_inv");
                case 4: return roll(4) == 0 ? visitOptions() : void();
                case 5:
                case 6: return held.empty() ? void() : player_.fetch(held[roll(held.size())]);
                case 7:
                case 8: return pressAnyControl();
                default: return player_.press(room.clip().child(room.form().backButton));
            }
        } catch (const Blocked&) {
            // A hasty player does not notice.
        }
    }

    /// Anywhere but on the shell's controls, which could leave the level.
    void tapInRoom(Point at) {
        if (session_.stage().clipAt(at).isInside(session_.room().clip())) player_.tap(at);
    }

    void pressAnyControl() {
        std::vector<Clip*> controls;
        rooms::Room& room = session_.room();
        room.clip().forEach([&](Clip& clip) {
            if (isControl(clip) && clip.parent() != &room.bar().clip()) controls.push_back(&clip);
        });
        // Shuffling first lets the search stop at the first control within reach and still favour
        // none.
        std::ranges::shuffle(controls, random_);
        const auto found =
            std::ranges::find_if(controls, [this](Clip* clip) { return player_.reach(*clip).has_value(); });
        if (found != controls.end()) player_.press(**found);
    }

    void visitOptions() {
        player_.press("options");
        player_.wait(Ms(500 + roll(400)));
        // The level can end during the wait, and then there is no room to come back to.
        if (session_.inRoom()) player_.press("closeOp");
    }

    // The order matters: the player is built on the session, and the explorer on the player and
    // the generator.
    Session session_;
    Player player_{session_};
    std::mt19937 random_;
    Explorer explorer_{player_, random_};
};

}  // namespace

std::optional<std::string> findDeadEnd(Kit& kit, int level, unsigned seed) {
    // Stands outside the try block so that the player's log can still be read after a throw.
    Search search(kit, seed);
    try {
        search.run(level);
        return std::nullopt;
    } catch (const std::exception& error) {
        std::string route;
        for (const std::string& line : search.player().log()) route += line + '\n';
        return route + "# seed " + std::to_string(seed) + ": " + error.what() + '\n';
    }
}

}  // namespace replay
