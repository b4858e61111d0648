/*
 * Runs one node of the display tree: it builds children from the symbol's items, moves through
 * frames, and answers questions about place, bounds and hits. A frame change goes through
 * arrive(), which sets the frame, and enterFrame(), which has placeLayers() swap the children and
 * then runs the scripts that are due. New clips are made in three steps: the constructor copies
 * the placement, link() attaches the behaviour, and populate() builds the children. Timers,
 * tweens, screen-wide handlers and dragging are passed on to the stage, with this clip as owner.
 */
#include "stage/clip.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "stage/stage.h"

namespace stage {

// Cuts the name after its last digit, then drops what precedes that run of digits: "sobj5_mc"
// becomes "sobj5", then "5". Without a digit, npos + 1 wraps to 0, so the view is empty and the
// result stays 0. It also stays 0 if the number does not fit an int.
int numberIn(std::string_view name) {
    constexpr std::string_view Digits = "0123456789";
    name = name.substr(0, name.find_last_of(Digits) + 1);
    name.remove_prefix(name.find_last_not_of(Digits) + 1);
    int number = 0;
    std::from_chars(name.begin(), name.end(), number);
    return number;
}

Clip::Clip(Stage& stage, PackPtr pack, const Placement& placement, const ClassTable* classes)
    : stage_(stage),
      pack_(std::move(pack)),
      symbol_(*placement.symbol),
      classes_(classes),
      name_(placement.name),
      basis_{placement.matrix.a, placement.matrix.b, placement.matrix.c, placement.matrix.d, 0, 0},
      position_{placement.matrix.x, placement.matrix.y},
      alpha_(placement.alpha),
      visible_(!placement.hidden),
      through_(placement.through),
      text_(symbol_.field ? symbol_.field->text : "") {}

Clip::~Clip() {
    // A delayed step may still hold one of the children.
    for (const Layer& layer : layers_) {
        if (layer.child) layer.child->parent_ = nullptr;
    }
}

// The clip's own class is looked up in the table handed down by its parent. Only afterwards may
// the behaviour's table take its place, so this must run before populate(), which hands classes_
// on to the children.
void Clip::link() {
    if (className().empty()) return;
    const auto found = classes_->find(className());
    if (found == classes_->end()) throw PackError("bad pack: unknown class '" + className() + "'");
    behaviour_ = found->second(*this);
    if (const ClassTable* own = behaviour_->classes()) classes_ = own;
}

void Clip::populate() {
    placeLayers();
    // The clip already stands on frame 1, so arrive() returns at once and this merely starts the
    // ticker. The script of frame 1 stays due until runDueScripts().
    if (symbol_.plays) play(1);
    if (behaviour_) behaviour_->onBuilt();
}

// The tree

std::string Clip::path() const {
    const std::string above = parent_ ? parent_->path() : "";
    return above.empty() || name_.empty() ? above + name_ : above + '.' + name_;
}

// Named children of this clip win over deeper ones: unnamed children are searched only once no
// direct child matches.
Clip* Clip::findChild(std::string_view name) {
    for (const Layer& layer : layers_) {
        if (layer.child && layer.child->name_ == name) return layer.child.get();
    }
    for (const Layer& layer : layers_) {
        if (!layer.child || !layer.child->name_.empty()) continue;
        if (Clip* found = layer.child->findChild(name)) return found;
    }
    return nullptr;
}

Clip* Clip::find(std::string_view path) {
    if (path.empty()) return this;
    const std::size_t dot = path.find('.');
    Clip* first = findChild(path.substr(0, dot));
    // For "door.a1" this finds "door" and asks it for "a1". Only the first match for "door" is
    // tried.
    return first && dot != std::string_view::npos ? first->find(path.substr(dot + 1)) : first;
}

Clip& Clip::child(std::string_view path) {
    if (Clip* found = find(path)) return *found;
    const std::string where = label().empty() ? "frame " + std::to_string(frame_) : std::string(label());
    throw ArtError("no '" + std::string(path) + "' in " + this->path() + " (" + className() + ") on " +
                   where);
}

void Clip::forEach(const std::function<void(Clip&)>& visit) {
    visit(*this);
    // Goes by index and reads the size anew each round, because `visit` may change the layers,
    // which would invalidate an iterator.
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        if (Clip* child = layers_[i].child.get()) child->forEach(visit);
    }
}

bool Clip::isInside(const Clip& ancestor) const {
    return this == &ancestor || (parent_ && parent_->isInside(ancestor));
}

Clip& Clip::add(ClipPtr child) {
    Clip& added = *child;
    added.parent_ = this;
    // The null item marks a child added by code; placeLayers() carries such children over from
    // frame to frame, above those of the art.
    layers_.push_back({nullptr, std::move(child)});
    redraw();
    added.runDueScripts();
    return added;
}

void Clip::remove() {
    // Must come before markRemoved(), since redraw() ignores a removed clip.
    redraw();
    // The parent's layer may hold the last shared pointer, so the stage is given one before that
    // layer is erased.
    stage_.retire(shared_from_this());
    markRemoved();
    if (Clip* parent = std::exchange(parent_, nullptr)) {
        std::erase_if(parent->layers_, [this](const Layer& layer) { return layer.child.get() == this; });
    }
}

void Clip::markRemoved() {
    forEach([](Clip& clip) { clip.removed_ = true; });
}

// The timeline

std::string_view Clip::label() const {
    for (const auto& [label, frame] : symbol_.labels) {
        if (frame == frame_) return label;
    }
    return {};
}

void Clip::show(int frame) {
    // Set before arriving, so that a frame script that calls play() has the last word. The ticker
    // is left to step(), which cancels it on its next run.
    playing_ = false;
    arrive(frame);
}

void Clip::show(std::string_view label) {
    const auto found = symbol_.labels.find(label);
    if (found == symbol_.labels.end())
        throw ArtError(className() + " has no frame '" + std::string(label) + "'");
    show(found->second);
}

void Clip::play(int from) {
    playing_ = true;
    // A ticker left over from a recent stop is used again; a second one would make the clip step
    // twice a frame.
    if (ticker_ == TimerId::None) ticker_ = everyFrame([this] { step(); });
    arrive(from);
}

TimerId Clip::playAfter(Ms delay, int from) {
    // Remembered for comingPlay(), which reports the latest of these calls only.
    comingFrom_ = from;
    return comingTimer_ = after(delay, [this, from] { play(from); });
}

std::optional<Clip::ComingPlay> Clip::comingPlay() const {
    if (comingTimer_ == TimerId::None) return std::nullopt;
    const std::optional<Ms> in = stage_.schedule_.dueIn(comingTimer_);
    if (!in) return std::nullopt;
    return ComingPlay{*in, comingFrom_};
}

int Clip::frameRate() const {
    return symbol_.frameRate > 0 ? symbol_.frameRate : pack_->frameRate();
}

void Clip::step() {
    // Wraps round after the last frame: with 14 frames, 13 leads to 14, and 14 % 14 + 1 to 1.
    if (playing_) arrive(frame_ % frameCount() + 1);
    // Asked again, because a stop frame or a script may have ended the play just now. Resetting
    // the id lets play() start a new ticker.
    if (!playing_) stage_.cancel(std::exchange(ticker_, TimerId::None));
}

void Clip::arrive(int frame) {
    // Frames out of range go to the nearest end: 20 of 14 becomes 14, and 0 becomes 1.
    frame = std::clamp(frame, 1, frameCount());
    if (frame == frame_) return;
    frame_ = frame;
    // Comes before the script, which can thus play on from a stop frame.
    if (std::count(symbol_.stops.begin(), symbol_.stops.end(), frame) > 0) playing_ = false;
    enterFrame();
}

void Clip::showAnew() {
    // Walks a copy, because remove() erases from layers_. An item without spans stands on every
    // frame, so its child is kept, as are children added by code.
    for (const Layer& layer : std::vector(layers_)) {
        if (layer.child && layer.item && !layer.item->frames.spans.empty()) layer.child->remove();
    }
    enterFrame();
}

void Clip::enterFrame() {
    placeLayers();
    scriptDue_ = true;
    runDueScripts();
}

/// Brings the layers in line with the current frame. A child that stands on both frames stays as it is.
void Clip::placeLayers() {
    // Old and new layers are matched by the address of their item. A child whose item covers
    // frames 1 to 3 is thus the same clip, with its state, from 2 to 3, and is removed on 4.
    std::vector<Layer> before = std::exchange(layers_, {});
    std::vector<ClipPtr> built;
    for (const Item& item : symbol_.items) {
        if (!item.frames.contains(frame_)) continue;
        ClipPtr child;
        if (const auto* placement = std::get_if<Placement>(&item.content)) {
            const auto kept = std::find_if(before.begin(), before.end(),
                                           [&item](const Layer& layer) { return layer.item == &item; });
            if (kept != before.end()) {
                child = std::move(kept->child);
            } else {
                child = built.emplace_back(std::make_shared<Clip>(stage_, pack_, *placement, classes_));
                child->parent_ = this;
                // Keeps the flag alike throughout a removed tree, which runDueScripts() relies on.
                child->removed_ = removed_;
            }
        }
        layers_.push_back({&item, std::move(child)});
    }
    for (Layer& layer : before) {
        if (!layer.item) {
            layers_.push_back(std::move(layer));
        } else if (layer.child) {
            // The child is no longer in layers_, so remove() has nothing to erase from its parent.
            layer.child->parent_ = nullptr;
            layer.child->remove();
        }
    }
    redraw();
    // Waits until the layers are complete, so that behaviour code finds its siblings in place.
    // `built` keeps the new clips alive should that code take them away.
    for (const ClipPtr& child : built) {
        child->link();
        child->populate();
    }
}

void Clip::runDueScripts() {
    // The flag is cleared before the call, so a script that leads back here does not run twice for
    // one arrival.
    if (std::exchange(scriptDue_, false) && behaviour_) behaviour_->onFrame(frame_);

    // Any of these scripts may move this clip on, which takes the remaining children away.
    std::vector<Clip*> children;
    for (const Layer& layer : layers_) {
        if (layer.child) children.push_back(layer.child.get());
    }
    for (Clip* child : children) {
        // remove() clears parent_, so a child taken away meanwhile is skipped. The flags are
        // compared, not just tested, so that a tree removed as a whole still finishes its scripts.
        if (child->parent_ == this && child->removed_ == removed_) child->runDueScripts();
    }
}

// The look

void Clip::redraw() {
    if (!removed_) stage_.changed_ = true;
}

void Clip::startLine(std::uint32_t colour, double width, Point from) {
    line_ = Line{colour, width, {from}};
    redraw();
}

void Clip::lineTo(Point to) {
    if (!line_) return;
    line_->points.push_back(to);
    redraw();
}

void Clip::eraseLine() {
    line_.reset();
    redraw();
}

// Geometry

Matrix Clip::matrix() const {
    // Scaling applies first, then rotation, then the art's own basis, whose offset is zero. The
    // position is filled in last, so the clip scales and turns about its origin: with a plain
    // basis, scale 2 and position (100, 50), the point (10, 0) lands on (120, 50).
    Matrix map = scale_ == 1 && rotation_ == 0
                     ? basis_
                     : basis_ * Matrix::rotation(rotation_) * Matrix::scaling(scale_, scale_);
    map.x = position_.x;
    map.y = position_.y;
    return map;
}

Matrix Clip::toStage() const {
    return parent_ ? parent_->toStage() * matrix() : matrix();
}

Point Clip::pointer() const {
    return toStage().inverse()(stage_.pointer());
}

// Hidden and transparent children count too, while text and lines do not. A layer without a child
// always has an item, so it is a picture or an area.
Rect Clip::boundsUnder(const Matrix& map, bool withPadding) const {
    Rect box;
    for (const Layer& layer : layers_) {
        if (layer.child) {
            box.add(layer.child->boundsUnder(map * layer.child->matrix(), withPadding));
        } else if (const auto* picture = std::get_if<Picture>(&layer.item->content)) {
            box.add((map * picture->matrix)(picture->image->solid));
        } else if (const Area& area = std::get<Area>(layer.item->content); withPadding || !area.padding) {
            for (const Point p : area.outline) box.add(map(p));
        }
    }
    return box;
}

// The pointer

Clip* Clip::hit(Point inParent) {
    if (!visible_ || through_) return nullptr;
    const Point p = matrix().inverse()(inParent);
    // Goes from the top layer down, so what is drawn last takes the pointer first. An area takes
    // it even at alpha 0, unlike a picture.
    for (std::size_t i = layers_.size(); i-- > 0;) {
        const Layer& layer = layers_[i];
        if (layer.child) {
            if (Clip* found = layer.child->hit(p)) return found;
        } else if (const auto* picture = std::get_if<Picture>(&layer.item->content)) {
            if (alpha_ > 0 && !picture->through && picture->image->solidAt(picture->matrix.inverse()(p)))
                return this;
        } else if (polygonContains(std::get<Area>(layer.item->content).outline, p)) {
            return this;
        }
    }
    return nullptr;
}

void Clip::on(Event event, std::string_view name, Handler handler) {
    // The handler already there stays; to replace it, call off() first.
    if (!listens(event, name)) listeners_.push_back({event, std::string(name), std::move(handler)});
}

void Clip::off(Event event, std::string_view name) {
    std::erase_if(listeners_, [&](const Listener& l) { return l.event == event && l.name == name; });
}

bool Clip::listens(Event event) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](const Listener& l) { return l.event == event; });
}

bool Clip::listens(Event event, std::string_view name) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](const Listener& l) { return l.event == event && l.name == name; });
}

void Clip::arm(Event event, std::string_view name, Handler handler) {
    button_ = true;
    on(event, name, std::move(handler));
}

void Clip::disarm() {
    button_ = false;
    listeners_.clear();
}

void Clip::notify(Event event, Point position, Clip& target) {
    if (!listens(event)) return;
    // A copy, because handlers add and drop handlers, themselves included.
    for (const Listener& listener : std::vector(listeners_)) {
        if (listener.event == event) listener.handler({event, position, target, *this});
    }
}

// What a clip can own

TimerId Clip::after(Ms delay, Action action) {
    return stage_.schedule_.after(*this, delay, std::move(action));
}

TimerId Clip::every(Ms period, Action action) {
    return stage_.schedule_.every(*this, period, std::move(action));
}

TimerId Clip::everyFrame(Action action) {
    // The rate is read once, here; a symbol's own rate goes before that of the pack.
    return stage_.schedule_.everyFrame(*this, frameRate(), std::move(action));
}

void Clip::tween(Ms duration, const Pose& to, Action done) {
    stage_.schedule_.tween(*this, duration, to, std::move(done));
}

void Clip::stopTween() {
    stage_.schedule_.stopTween(*this);
}

void Clip::onScreen(Event event, std::string_view name, Handler handler) {
    stage_.listen(*this, event, name, std::move(handler));
}

void Clip::offScreen(Event event, std::string_view name) {
    stage_.unlisten(*this, event, name);
}

void Clip::startDrag() {
    // A running tween could move the clip away from the pointer.
    stopTween();
    stage_.dragged_ = weak_from_this();
    stage_.followPointer();
}

void Clip::stopDrag() {
    // Ends the drag only if it is this clip's, so a late call leaves another clip's drag alone.
    if (stage_.dragged_.lock().get() == this) stage_.dragged_.reset();
}

}  // namespace stage
