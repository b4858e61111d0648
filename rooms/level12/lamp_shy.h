#pragma once

#include <memory>

#include "rooms/framework/puzzles/puzzle.h"

namespace rooms::level12 {

/// The lamps `p1` to `p3` light in turn, and a throw of the slingshot `s1` wins if the middle one is lit as
/// the ball arrives. The timer is the shy's own, so it stops however the shy leaves the screen.
class LampShy final : public Puzzle {
public:
    // The shy's frames.
    static constexpr int Unready = 1;
    static constexpr int Running = 2;
    static constexpr int Won = 3;
    // The slingshot's.
    static constexpr int ThrowStart = 2;
    static constexpr int ThrowEnd = 26;

    struct Rules {
        /// The lamp that lights next. It outlasts the view, so the round goes on where it stopped.
        std::shared_ptr<int> kk2 = std::make_shared<int>(1);
    };

    LampShy(Room& room, Clip& clip, const Rules& rules) : Puzzle(room, clip), kk2_(*rules.kk2) {}

    bool targetLit() const;
    /// Judges the throw that has just ended.
    void ballfun1();

private:
    void onFrame(int frame) override;
    void ballfun();
    void click_fun();

    int& kk2_;
    stage::TimerId ballid_ = stage::TimerId::None;
};

/// The class of the shy's slingshot.
ClipKind slingshot();
/// On the shy: shows the parts that it has, and starts it if it has both and is not won yet.
Step showShy();

}  // namespace rooms::level12
