#pragma once

#include "rooms/framework/puzzles/puzzle.h"

namespace rooms {

/// A disc that is dragged by its handle past a ring of marks: once from the first to the last and, after
/// letting go, once more from the last.
///
/// The clip holds the marks `hit1`, `hit2`, ... and, at its origin, the disc `big` with the handle `hh` and
/// the area `hit` that meets the marks.
class RotarySweep final : public Puzzle {
public:
    struct Rules {
        /// Until this holds the disc turns, but no sweep begins.
        Condition gate;
        Success success;
    };

    RotarySweep(Room& room, Clip& clip, const Rules& rules) : Puzzle(room, clip), rules_(rules) {}

    Clip& handle() const { return clip().child("big.hh"); }
    /// How many sweeps have been accepted on this visit.
    int sweeps() const { return sweeps_; }

private:
    void onBuilt() override;
    void bigdragFun();
    void movebigFun();
    void upbigFun();
    /// Counts the marks of a sequence that the disc is on, from the one that is due.
    void follow(const std::vector<Clip*>& sequence, bool mayBegin);

    const Rules& rules_;
    std::size_t passed_ = 0;
    int sweeps_ = 0;
};

}  // namespace rooms
