#pragma once

#include <memory>
#include <optional>

#include "rooms/framework/puzzles/puzzle.h"

namespace rooms {

/// A disc with ten finger holes. The player turns a hole to the marker and lets go, which dials its digit;
/// the next digit of the code is kept, and any other ignored. The level's data lists the code's digits.
///
/// The clip holds the disc `rot_mc` with the holes `rot1_mc.a0` to `a9`, the marker `ro_mc`, and the texts
/// `s_txt` and `sc_txt`, as assets/common/dial.svg draws them. Once solved it is hidden.
class RotaryDial final : public Puzzle {
public:
    enum class Judged { AfterATurn, AtEveryRelease };

    /// What the dial keeps from one visit of its view to the next.
    struct Memory {
        /// The hole that follows the pointer. It is let go only by a release that dials a digit.
        std::optional<int> grabbed;
        /// The code was complete when a digit was last accepted.
        bool complete = false;
    };

    struct Rules {
        Judged judged = Judged::AfterATurn;
        Condition gate;
        std::string sets;  ///< The flag that says the dial is solved.
        Ms delay = 100ms;
        Step then;  ///< Runs on the room, once the flag is set. There is no advertisement.
        std::shared_ptr<Memory> memory = std::make_shared<Memory>();
    };

    RotaryDial(Room& room, Clip& clip, const Rules& rules) : Puzzle(room, clip), rules_(rules) {}

    Clip& disc() const { return clip().child("rot_mc"); }
    Clip& hole(int digit) const { return disc().child("rot1_mc").child("a", digit); }
    Clip& marker() const { return clip().child("ro_mc"); }
    /// How many digits of the code have been dialled on this visit.
    std::size_t accepted() const { return accepted_; }

private:
    void onBuilt() override;
    void dragPointFun(stage::Point pointer);
    void stopDragFun();
    void dial(int digit);
    /// The lowest digit whose hole passes a test.
    std::optional<int> firstHole(const std::function<bool(const Clip&)>& test) const;

    const Rules& rules_;
    std::size_t accepted_ = 0;
    bool turned_ = false;
};

}  // namespace rooms
