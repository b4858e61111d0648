#pragma once

#include <set>

#include "rooms/framework/puzzles/puzzle.h"

namespace rooms {

/// A puzzle in which the player drags `ball`, which draws a line on `mc` and is tested against areas of the
/// board.
class TraceDrag : public Puzzle {
public:
    using Puzzle::Puzzle;

protected:
    Clip& ball() const { return clip().child("ball"); }
    bool touches(const Names& areas) const;
    void startTrace(std::uint32_t colour, double width);
    void endTrace();

private:
    virtual void moved() = 0;
    /// The pointer was let go, and the trace has ended.
    virtual void released() = 0;
};

/// One path through the checkpoints `hit1`.. in order, clear of the walls `hita` to `hite`.
class PathTrace final : public TraceDrag {
public:
    struct Rules {
        Condition gate;
        Success success;
    };

    PathTrace(Room& room, Clip& clip, const Rules& rules) : TraceDrag(room, clip), rules_(rules) {}

private:
    void onBuilt() override;
    void moved() override;
    void released() override;
    void sendHome();

    const Rules& rules_;
    stage::Point home_;
    std::size_t reached_ = 0;
};

/// Four pairs of end points, `a1` and `a2` to `d1` and `d2`, to be joined clear of the obstacles `hit1`...
class PairTrace final : public TraceDrag {
public:
    static constexpr std::string_view Pairs[] = {"a", "b", "c", "d"};

    struct Rules {
        Success success;
    };

    PairTrace(Room& room, Clip& clip, const Rules& rules) : TraceDrag(room, clip), rules_(rules) {}

private:
    void onBuilt() override;
    void moved() override;
    void released() override;
    bool joined(std::string_view pair) const;
    void showGlows();

    const Rules& rules_;
    /// The end points that the ball has touched since it last hit an obstacle.
    std::set<const Clip*> touched_;
};

}  // namespace rooms
