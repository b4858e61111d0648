#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "stage/clip.h"
#include "stage/schedule.h"

namespace stage {

/// The display tree with its clock and its pointer. It knows no window: time and input are handed in.
class Stage {
public:
    Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;
    ~Stage();

    /// The bare clip under which everything hangs.
    Clip& root() const { return *root_; }

    /// Makes the root symbol of a pack into a clip, ready for Clip::add(). The table must outlast the clip.
    /// Throws PackError if the pack names a class that is not there.
    ClipPtr build(PackPtr pack, const ClassTable& classes, std::string name = {});

    // Time

    Ms now() const { return schedule_.now(); }
    void advance(Ms time);
    void cancel(TimerId id) { schedule_.cancel(id); }
    const Schedule& schedule() const { return schedule_; }

    // The pointer

    void press(Point position);
    void move(Point position);
    void release(Point position);
    Point pointer() const { return pointer_; }
    /// The innermost clip that takes the pointer at a position; the root if none does.
    Clip& clipAt(Point position) const;
    bool handCursor() const;

    /// Whether the picture has changed since this was last asked.
    bool takeChanged() { return std::exchange(changed_, false); }

private:
    friend class Clip;

    struct ScreenListener {
        std::weak_ptr<Clip> owner;
        Event event;
        std::string name;
        Handler handler;
    };

    void listen(Clip& owner, Event event, std::string_view name, Handler handler);
    void unlisten(const Clip& owner, Event event, std::string_view name);
    void dispatch(Event event, Clip& target);
    Clip& pointAt(Point position);
    void followPointer();
    /// Keeps a removed clip alive until the current event is over: its own code may well be running.
    void retire(ClipPtr clip) { retired_.push_back(std::move(clip)); }

    Symbol blank_;
    ClipPtr root_;
    Schedule schedule_;
    std::vector<ScreenListener> screenListeners_;
    std::vector<ClipPtr> retired_;
    Point pointer_{-1, -1};
    std::weak_ptr<Clip> hovered_;
    std::weak_ptr<Clip> pressed_;
    std::weak_ptr<Clip> dragged_;
    bool changed_ = true;
};

}  // namespace stage
