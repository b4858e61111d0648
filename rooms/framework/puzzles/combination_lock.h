#pragma once

#include <optional>

#include "rooms/framework/puzzles/puzzle.h"

namespace rooms {

/// Dials that a press steps on by one, until they show the combination in the level's data.
class CombinationLock final : public Puzzle {
public:
    struct Rules {
        std::string dials = "g";
        /// In the paired form, these are pressed, and each steps the dial of its number.
        std::optional<std::string> buttons;
        /// A pressed button shows the frame after the one that its dial leaves, so it has one frame more.
        bool buttonsMirror = false;
        Ms armedAfter = 100ms;
        /// The right combination opens nothing unless this holds, mostly that the clue has been seen.
        Condition gate;
        /// The dials go on turning after the right combination, and it counts each time that it comes round.
        bool staysArmed = false;
        /// Once this holds, the lock is built showing its combination, and takes no more presses.
        Condition opened = never();
        Success success;
    };

    CombinationLock(Room& room, Clip& clip, const Rules& rules) : Puzzle(room, clip), rules_(rules) {}

    const std::string& dials() const { return rules_.dials; }
    const std::string& buttons() const { return rules_.buttons ? *rules_.buttons : rules_.dials; }

private:
    void onBuilt() override;
    void click_fun(int number);
    void showSolution();

    const Rules& rules_;
};

}  // namespace rooms
