/*
 * Keeps a virtual clock that moves only when runNext() is called, straight from one due entry to
 * the next. Delays, repeating timers and frame ticks are all tasks in one list; a tween is a pose
 * range beside it, with a task that marks its end. Each clock move first poses the tweened clips,
 * and then the due action runs. Clips are held weakly, and entries whose clip is gone or removed
 * are dropped at the next runNext().
 */
#include "stage/schedule.h"

#include <algorithm>

namespace stage {
namespace {

bool ended(const std::weak_ptr<Clip>& owner) {
    const ClipPtr clip = owner.lock();
    return !clip || clip->removed();
}

/// Puts a clip a share of the way from one pose to another, slowing down towards the end.
void ease(Clip& clip, const Pose& from, const Pose& to, double share) {
    // Halfway through the time, three quarters of the way is done: 1 - 0.5 * 0.5 = 0.75.
    const double k = 1 - (1 - share) * (1 - share);
    Point position = clip.position();
    if (to.x) position.x = std::lerp(*from.x, *to.x, k);
    if (to.y) position.y = std::lerp(*from.y, *to.y, k);
    clip.setPosition(position);
    if (to.scale) clip.setScale(std::lerp(*from.scale, *to.scale, k));
    if (to.rotation) clip.setRotation(std::lerp(*from.rotation, *to.rotation, k));
    if (to.alpha) clip.setAlpha(std::lerp(*from.alpha, *to.alpha, k));
}

}  // namespace

TimerId Schedule::add(Clip& owner, Ms due, Ms period, int frameRate, Action action) {
    const TimerId id{++lastId_};
    tasks_.push_back(
        {id, owner.weak_from_this(), due, period, frameRate, std::make_shared<Action>(std::move(action))});
    return id;
}

TimerId Schedule::after(Clip& owner, Ms delay, Action action) {
    return add(owner, now_ + delay, Ms{0}, 0, std::move(action));
}

TimerId Schedule::every(Clip& owner, Ms period, Action action) {
    return add(owner, now_ + period, period, 0, std::move(action));
}

TimerId Schedule::everyFrame(Clip& owner, int frameRate, Action action) {
    return add(owner, nextFrame(frameRate), Ms{0}, frameRate, std::move(action));
}

/// Frames fall on one grid for each rate, so that clips stay in step and rounding never adds up.
Ms Schedule::nextFrame(int frameRate) const {
    // At 30 frames a second, ticks fall at 34, 67 and 100. Rounding up matters: at 33, 33 * 30 /
    // 1000 is still 0, so the first frame would be found again and the clock would stick. The rate
    // must be above 0.
    const auto frame = now_.count() * frameRate / 1000 + 1;
    return Ms{(frame * 1000 + frameRate - 1) / frameRate};
}

void Schedule::cancel(TimerId id) {
    std::erase_if(tasks_, [id](const Task& task) { return task.id == id; });
}

std::optional<Ms> Schedule::dueIn(TimerId id) const {
    const auto task =
        std::find_if(tasks_.begin(), tasks_.end(), [id](const Task& task) { return task.id == id; });
    if (task == tasks_.end()) return std::nullopt;
    // For a repeating entry, the time until its next run.
    return task->due - now_;
}

void Schedule::tween(Clip& clip, Ms duration, const Pose& to, Action done) {
    // A clip has one tween at most. The one replaced ends where it is, and its `done` never runs.
    stopTween(clip);
    // The clock move has already set the final pose when this runs. The tween is dropped before
    // `done`, which may thus start a new one on the same clip.
    const TimerId end = after(clip, duration, [this, &clip, done = std::move(done)] {
        stopTween(clip);
        if (done) done();
    });
    // Every part is set, since ease() reads the start of whichever parts `to` names.
    const Pose from{clip.position().x, clip.position().y, clip.scale(), clip.rotation(), clip.alpha()};
    tweens_.push_back({clip.weak_from_this(), end, now_, duration, from, to});
}

void Schedule::stopTween(const Clip& clip) {
    const auto found = std::find_if(tweens_.begin(), tweens_.end(),
                                    [&clip](const Tween& tween) { return tween.clip.lock().get() == &clip; });
    if (found == tweens_.end()) return;
    cancel(found->end);
    tweens_.erase(found);
}

void Schedule::moveClock(Ms to) {
    now_ = to;
    for (const Tween& tween : tweens_) {
        const Ms elapsed = now_ - tween.start;
        // A duration of zero counts as finished here, before it could be divided by.
        const double share =
            elapsed >= tween.duration ? 1 : double(elapsed.count()) / double(tween.duration.count());
        if (const ClipPtr clip = tween.clip.lock()) ease(*clip, tween.from, tween.to, share);
    }
}

bool Schedule::runNext(Ms limit) {
    std::erase_if(tasks_, [](const Task& task) { return ended(task.owner); });
    std::erase_if(tweens_, [](const Tween& tween) { return ended(tween.clip); });

    // Of those due at the same moment, the one that was started first goes first.
    const auto next = std::min_element(tasks_.begin(), tasks_.end(),
                                       [](const Task& a, const Task& b) { return a.due < b.due; });
    if (next == tasks_.end() || next->due > limit) {
        moveClock(limit);
        return false;
    }
    moveClock(next->due);
    // The action may add or cancel entries, its own included, so it is held here and `next` is not
    // used after it starts. Setting the next due time first lets a repeating action cancel itself.
    const std::shared_ptr<Action> action = next->action;
    if (next->repeats()) {
        next->due = next->frameRate > 0 ? nextFrame(next->frameRate) : now_ + next->period;
    } else {
        tasks_.erase(next);
    }
    (*action)();
    return true;
}

std::optional<Ms> Schedule::quietFor() const {
    std::optional<Ms> quiet;
    for (const Task& task : tasks_) {
        // Ended entries can linger until the next runNext(), so they are passed over here.
        if (!ended(task.owner)) quiet = std::min(quiet.value_or(Ms::max()), task.due - now_);
    }
    return quiet;
}

bool Schedule::tweening() const {
    return std::any_of(tweens_.begin(), tweens_.end(), [](const Tween& tween) { return !ended(tween.clip); });
}

bool Schedule::moving(const Clip& clip) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&clip](const Tween& tween) {
        const ClipPtr moved = tween.clip.lock();
        return moved && !moved->removed() && clip.isInside(*moved);
    });
}

// A tween needs no look of its own, as its end is a task that does not repeat.
bool Schedule::pending() const {
    return std::any_of(tasks_.begin(), tasks_.end(),
                       [](const Task& task) { return !task.repeats() && !ended(task.owner); });
}

}  // namespace stage
