#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "stage/clip.h"

namespace stage {

/// The virtual clock and all that waits on it. Each entry has a clip as its owner and ends with it.
class Schedule {
public:
    Ms now() const { return now_; }

    TimerId after(Clip& owner, Ms delay, Action action);
    TimerId every(Clip& owner, Ms period, Action action);
    TimerId everyFrame(Clip& owner, int frameRate, Action action);
    void cancel(TimerId id);
    /// How long until a delay runs; none once it has run or was cancelled.
    std::optional<Ms> dueIn(TimerId id) const;

    void tween(Clip& clip, Ms duration, const Pose& to, Action done);
    void stopTween(const Clip& clip);

    /// Moves the clock to the next entry that is due by `limit` and runs it; false if the clock reached the
    /// limit.
    bool runNext(Ms limit);

    /// How long nothing will be due. None while nothing waits at all.
    std::optional<Ms> quietFor() const;
    bool tweening() const;
    /// Whether a tween moves this clip, or one that holds it.
    bool moving(const Clip& clip) const;
    /// Whether a delay or tween is under way. Repeating timers and playing clips never finish, so they don't
    /// count.
    bool pending() const;

private:
    struct Task {
        TimerId id;
        std::weak_ptr<Clip> owner;
        Ms due;
        Ms period{0};
        int frameRate = 0;
        std::shared_ptr<Action> action;

        bool repeats() const { return period > Ms{0} || frameRate > 0; }
    };

    struct Tween {
        std::weak_ptr<Clip> clip;
        TimerId end;
        Ms start;
        Ms duration;
        Pose from;
        Pose to;
    };

    TimerId add(Clip& owner, Ms due, Ms period, int frameRate, Action action);
    Ms nextFrame(int frameRate) const;
    void moveClock(Ms to);

    Ms now_{0};
    std::uint64_t lastId_ = 0;
    std::vector<Task> tasks_;
    std::vector<Tween> tweens_;
};

}  // namespace stage
