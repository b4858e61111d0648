/*
 * Turns time and pointer input into calls on a tree of clips. Each pointer event first moves
 * whatever is dragged, then finds the target and tells the clip that was left; after that it goes
 * to the target, its parents and the screen listeners, in that order. Hovered, pressed and dragged
 * clips are held weakly, so a clip may disappear between events. Removed clips stay in retired_
 * until the next pointer event or pass of advance() begins.
 */
#include "stage/stage.h"

namespace stage {

Stage::Stage() : root_(std::make_shared<Clip>(*this, nullptr, Placement{.symbol = &blank_}, nullptr)) {}

Stage::~Stage() = default;

ClipPtr Stage::build(PackPtr pack, const ClassTable& classes, std::string name) {
    const Placement placement{.symbol = &pack->root(), .name = std::move(name)};
    const auto clip = std::make_shared<Clip>(*this, pack, placement, &classes);
    clip->link();
    // The class names are looked up before populate() runs, so an unknown one throws before that
    // step rather than in the midst of it.
    for (const Symbol& symbol : pack->symbols()) {
        if (&symbol == placement.symbol || symbol.className.empty()) continue;
        if (!clip->classes_->contains(symbol.className)) {
            throw PackError("bad pack: unknown class '" + symbol.className + "'");
        }
    }
    clip->populate();
    return clip;
}

void Stage::advance(Ms time) {
    const Ms limit = now() + time;
    do {
        // Clips retired by one timer are freed before the next one runs, and the last pass frees
        // those of the last timer.
        retired_.clear();
    } while (schedule_.runNext(limit));
}

Clip& Stage::clipAt(Point position) const {
    Clip* found = Screen.contains(position) ? root_->hit(position) : nullptr;
    return found ? *found : *root_;
}

bool Stage::handCursor() const {
    for (const Clip* clip = &clipAt(pointer_); clip; clip = clip->parent()) {
        if (clip->button()) return true;
    }
    return false;
}

void Stage::press(Point position) {
    Clip& target = pointAt(position);
    pressed_ = target.weak_from_this();
    dispatch(Event::Press, target);
}

void Stage::move(Point position) {
    dispatch(Event::Move, pointAt(position));
}

void Stage::release(Point position) {
    Clip& target = pointAt(position);
    // The exchange forgets the press wherever the release lands, so one press gives at most one
    // click.
    const bool clicked = std::exchange(pressed_, {}).lock().get() == &target;
    dispatch(Event::Release, target);
    // A release handler may have taken the target off the stage.
    if (clicked && !target.removed()) dispatch(Event::Click, target);
}

/// Starts a pointer event: moves the pointer, and tells the clip that it has left.
Clip& Stage::pointAt(Point position) {
    retired_.clear();
    pointer_ = position;
    // The dragged clip moves before the hit test, which must find it in its new place.
    followPointer();
    Clip& target = clipAt(position);
    const ClipPtr left = std::exchange(hovered_, target.weak_from_this()).lock();
    if (left && left.get() != &target && !left->removed()) dispatch(Event::Out, *left);
    return target;
}

void Stage::followPointer() {
    const ClipPtr clip = dragged_.lock();
    if (clip && !clip->removed() && clip->parent()) clip->setPosition(clip->parent()->pointer());
}

void Stage::dispatch(Event event, Clip& target) {
    // The path is fixed first: a handler often takes its own clip off the stage.
    std::vector<Clip*> path;
    for (Clip* clip = &target; clip; clip = clip->parent()) path.push_back(clip);
    for (Clip* clip : path) clip->notify(event, pointer_, target);

    std::erase_if(screenListeners_, [](const ScreenListener& listener) { return listener.owner.expired(); });
    // The loop runs over a copy, because a handler may call listen() or unlisten() and so change
    // the list.
    for (const ScreenListener& listener : std::vector(screenListeners_)) {
        const ClipPtr owner = listener.owner.lock();
        if (listener.event == event && owner && !owner->removed())
            listener.handler({event, pointer_, target, *owner});
    }
}

void Stage::listen(Clip& owner, Event event, std::string_view name, Handler handler) {
    unlisten(owner, event, name);
    screenListeners_.push_back({owner.weak_from_this(), event, std::string(name), std::move(handler)});
}

void Stage::unlisten(const Clip& owner, Event event, std::string_view name) {
    std::erase_if(screenListeners_, [&](const ScreenListener& listener) {
        return listener.owner.lock().get() == &owner && listener.event == event && listener.name == name;
    });
}

}  // namespace stage
