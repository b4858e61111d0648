#pragma once

#include "rooms/framework/puzzles/puzzle.h"

namespace rooms::level4 {

/// The laptop's keys `b0` to `b45`, which type into `key_txt`. Enter accepts the keys that the level's data
/// lists; the clear key wipes the whole entry.
class Keyboard final : public Puzzle {
public:
    struct Rules {
        /// The right word opens nothing unless this holds.
        Condition gate;
        Success success;
    };

    Keyboard(Room& room, Clip& clip, const Rules& rules) : Puzzle(room, clip), rules_(rules) {}

    Clip& key(int number) const { return clip().child("b", number); }
    Clip& clearKey() const { return clip().child("backspace"); }
    Clip& enterKey() const { return clip().child("enter_btn"); }

private:
    void onBuilt() override;
    void armKeys();
    void type(int number);
    void backspacefun();
    bool accepts() const { return entry_ == solution() && rules_.gate(room()); }

    const Rules& rules_;
    /// Keys, not characters: two keys type "0", and some type nothing.
    std::vector<int> entry_;
};

}  // namespace rooms::level4
