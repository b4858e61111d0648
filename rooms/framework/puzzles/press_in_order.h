#pragma once

#include <optional>

#include "rooms/framework/inventory_bar.h"
#include "rooms/framework/puzzles/puzzle.h"

namespace rooms {

/// Buttons to be pressed in the order that the level's data gives. Each right press leaves a mark; a slip
/// takes them all away, and does not count as a first step.
class PressInOrder final : public Puzzle {
public:
    /// One set of buttons with its order. Most puzzles have just the one; where there are several, the data
    /// has each order under the class name, a dot and the buttons' prefix.
    struct Round {
        std::string buttons = "g";
        /// Asked of the puzzle's clip. While it does not hold, every press is a slip.
        std::function<bool(Clip&)> open = [](Clip&) { return true; };
        /// Runs on the puzzle's clip, at the press that completes the order.
        Step done;
    };

    enum class Mark {
        Glow,   ///< The button glows.
        Frame,  ///< The button shows frame 2.
        Light,  ///< The light `l` of the button's number plays from frame 2.
    };

    /// What becomes of a round that is complete.
    enum class Ending {
        Disarmed,
        GoesRound,  ///< Its marks stay, and the order can be pressed again.
        Cleared,    ///< Its marks go, and the next press is a slip.
    };

    struct Rules {
        std::vector<Round> rounds{Round{}};
        Ms armedAfter = 0ms;
        Mark mark = Mark::Glow;
        stage::Glow glow = InventoryBar::SlotGlow;
        /// A button shows frame 2 for good once it has been pressed, rightly or not.
        bool staysDown = false;
        /// Pressing a button that has its mark is no slip.
        bool ignoresMarked = false;
        /// How long the marks outlast a slip.
        Ms slipShows = 0ms;
        /// The first step is a slip unless this holds.
        Condition gate;
        Ending ending = Ending::Disarmed;
        /// Follows the last round.
        std::optional<Success> success;
        /// While this holds, the success follows every press.
        Condition repeatsWhile = never();
    };

    PressInOrder(Room& room, Clip& clip, const Rules& rules)
        : Puzzle(room, clip), rules_(rules), steps_(rules.rounds.size()) {}

    const std::vector<Round>& rounds() const { return rules_.rounds; }
    const std::vector<int>& order(std::size_t round) const;
    /// How many right presses have been made in a row.
    std::size_t steps(std::size_t round) const { return steps_.at(round); }

    /// Takes all marks away and begins again.
    void restart();
    /// Marks every button, as a puzzle that was solved earlier has them.
    void markAll();

private:
    void onBuilt() override;
    void click_fun(std::size_t round, Clip& button);
    bool expects(std::size_t round, const Clip& button) const;
    void complete(std::size_t round);
    void slip(std::size_t round);
    void setMark(Clip& button, bool marked);
    void setMarks(std::size_t round, bool marked);

    const Rules& rules_;
    std::vector<std::size_t> steps_;
};

/// Restarts the PressInOrder at a path.
Step restartOrder(std::string path);
/// Shows the PressInOrder at a path with all its marks.
Step markOrder(std::string path);

}  // namespace rooms
