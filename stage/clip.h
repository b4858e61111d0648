#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stage/geometry.h"
#include "stage/pack.h"

namespace stage {

class Behaviour;
class Clip;
class Stage;

using Ms = std::chrono::milliseconds;
using ClipPtr = std::shared_ptr<Clip>;
using Action = std::function<void()>;

/// Names a delay or timer. No two are ever the same, so cancelling a stale one is harmless.
enum class TimerId : std::uint64_t { None };

enum class Event { Press, Click, Move, Release, Out };

struct Pointer {
    Event event;
    Point position;  ///< On the stage.
    Clip& target;    ///< The innermost clip under the pointer.
    Clip& current;   ///< The clip whose handler this is.
};
using Handler = std::function<void(const Pointer&)>;

using ClipClass = std::function<std::unique_ptr<Behaviour>(Clip&)>;
using ClassTable = std::map<std::string, ClipClass, std::less<>>;

/// The code behind a clip whose art names a linked class. The clip owns it.
class Behaviour {
public:
    virtual ~Behaviour() = default;
    /// The clip now has the children of its first frame. No frame script has run yet.
    virtual void onBuilt() {}
    /// The script of the frame at which the clip has arrived.
    virtual void onFrame(int /*frame*/) {}
    /// The classes of everything inside this clip, if they are not those of its parent.
    virtual const ClassTable* classes() const { return nullptr; }
};

struct Glow {
    std::uint32_t colour = 0xffffff;
    double blur = 0;
    double strength = 0;
    int quality = 1;
    auto operator<=>(const Glow&) const = default;
};

struct Line {
    std::uint32_t colour = 0;
    double width = 1;
    std::vector<Point> points;
};

/// Where a tween ends. What is left out stays as it is.
struct Pose {
    std::optional<double> x, y, scale, rotation, alpha;
};

/// The last number in an instance name: 12 for "hit12", 5 for "sobj5_mc", 0 if there is none.
int numberIn(std::string_view name);

/// A node of the display tree, with a timeline of frames counted from 1.
///
/// A reference to a clip is good until the event in which it was got is over, even if the clip is removed
/// meanwhile. Whatever looks at a clip later holds a ClipPtr, or belongs to that clip.
class Clip : public std::enable_shared_from_this<Clip> {
public:
    /// One thing that the current frame shows: a picture, an area or a child.
    struct Layer {
        const Item* item = nullptr;  ///< Null for a child that code has added.
        ClipPtr child;
    };

    /// Clips are made by Stage::build() and by the timeline of their parent.
    Clip(Stage& stage, PackPtr pack, const Placement& placement, const ClassTable* classes);
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;
    ~Clip();

    // The tree

    Stage& stage() const { return stage_; }
    const PackPtr& pack() const { return pack_; }
    const Symbol& symbol() const { return symbol_; }
    const std::string& name() const { return name_; }
    const std::string& className() const { return symbol_.className; }
    int number() const { return numberIn(name_); }
    /// The instance names from the root down to here, joined by dots.
    std::string path() const;

    Clip* parent() const { return parent_; }
    const std::vector<Layer>& layers() const { return layers_; }
    /// A descendant that may be gone, by a path such as "door.a1". Unnamed clips on the way are looked
    /// through.
    Clip* find(std::string_view path);
    /// A descendant that must be there. Throws ArtError.
    Clip& child(std::string_view path);
    Clip& child(std::string_view prefix, int number) {
        return child(std::string(prefix) + std::to_string(number));
    }
    /// Calls `visit` for this clip and all inside it, parents first.
    void forEach(const std::function<void(Clip&)>& visit);
    bool isInside(const Clip& ancestor) const;

    /// Puts a clip from Stage::build() on top of the others and runs its first scripts.
    Clip& add(ClipPtr child);
    /// Takes the clip off the stage for good. It plays no more, and all that it owns ends.
    void remove();
    bool removed() const { return removed_; }

    /// The clip's behaviour, if it is of this kind.
    template <typename T>
    T* as() const {
        return dynamic_cast<T*>(behaviour_.get());
    }
    /// The clip's behaviour, which must be of this kind. Throws ArtError.
    template <typename T>
    T& code() const {
        if (T* behaviour = as<T>()) return *behaviour;
        throw ArtError(path() + " has the wrong class, '" + className() + "'");
    }

    // The timeline

    int frame() const { return frame_; }
    int frameCount() const { return symbol_.frameCount; }
    std::string_view label() const;
    bool playing() const { return playing_; }

    /// Shows a frame, stopped, and runs its script at once. A move to the frame already shown runs nothing.
    void show(int frame);
    void show(std::string_view label);
    /// Like show(), but the clip plays on from there.
    void play(int from);
    /// Arrives at the current frame again: the children that do not stand on every frame are built anew.
    void showAnew();
    void stop() { playing_ = false; }
    /// Plays on from a frame once `delay` has passed, as after() would; meanwhile the pictures that this will
    /// bring are foreseen, as those of a playing clip are.
    TimerId playAfter(Ms delay, int from);
    /// A play that playAfter() has set to come: in how long, and from which frame.
    struct ComingPlay {
        Ms in;
        int from = 1;
    };
    std::optional<ComingPlay> comingPlay() const;
    /// Frames a second.
    int frameRate() const;

    // The look

    Point position() const { return position_; }
    double scale() const { return scale_; }
    double rotation() const { return rotation_; }
    double alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    const std::optional<Glow>& glow() const { return glow_; }
    const std::string& text() const { return text_; }
    const std::optional<Line>& line() const { return line_; }

    void setPosition(Point position) { change(position_, position); }
    /// Scale and rotation (in degrees, clockwise) come on top of how the art has placed the clip.
    void setScale(double scale) { change(scale_, scale); }
    void setRotation(double degrees) { change(rotation_, degrees); }
    void setAlpha(double alpha) { change(alpha_, alpha); }
    void setVisible(bool visible) { change(visible_, visible); }
    void setGlow(std::optional<Glow> glow) { change(glow_, glow); }
    void setText(std::string text) { change(text_, std::move(text)); }

    void startLine(std::uint32_t colour, double width, Point from);
    /// Does nothing unless a line has been started.
    void lineTo(Point to);
    void eraseLine();

    // Geometry

    /// From the clip's own coordinates to its parent's.
    Matrix matrix() const;
    Matrix toStage() const;
    /// Where the pointer is, in the clip's own coordinates.
    Point pointer() const;
    /// The upright box, on the stage, around what the clip shows.
    Rect bounds() const { return boundsUnder(toStage(), false); }
    /// Like bounds(), with the room that the art leaves for a finger.
    Rect touchBounds() const { return boundsUnder(toStage(), true); }
    bool overlaps(const Clip& other) const { return bounds().overlaps(other.bounds()); }

    // The pointer

    /// Adds a handler under a name. A second one of that name for the same event counts once.
    void on(Event event, std::string_view name, Handler handler);
    void off(Event event, std::string_view name);
    bool listens(Event event) const;
    bool listens(Event event, std::string_view name) const;
    /// Like on(), and shows the hand cursor over the clip.
    void arm(Event event, std::string_view name, Handler handler);
    /// Drops every handler and the hand cursor.
    void disarm();
    bool button() const { return button_; }
    /// The innermost clip that takes the pointer at a point of the parent's coordinates.
    Clip* hit(Point inParent);

    // What a clip can own. All of it ends when the clip is removed.

    TimerId after(Ms delay, Action action);
    TimerId every(Ms period, Action action);
    /// Runs once a frame, at the frame rate of the clip's pack.
    TimerId everyFrame(Action action);
    /// Eases this clip to a pose, in place of any tween that it is in.
    void tween(Ms duration, const Pose& to, Action done = {});
    void stopTween();
    /// Hears an event anywhere on the screen, after the clips under the pointer have.
    void onScreen(Event event, std::string_view name, Handler handler);
    void offScreen(Event event, std::string_view name);
    /// Keeps the clip's origin on the pointer until stopDrag().
    void startDrag();
    void stopDrag();

private:
    friend class Stage;

    struct Listener {
        Event event;
        std::string name;
        Handler handler;
    };

    template <typename T>
    void change(T& property, T value) {
        if (property == value) return;
        property = std::move(value);
        redraw();
    }
    void redraw();

    void link();
    void populate();
    void placeLayers();
    void arrive(int frame);
    void enterFrame();
    void step();
    void runDueScripts();
    void markRemoved();
    Clip* findChild(std::string_view name);
    Rect boundsUnder(const Matrix& map, bool withPadding) const;
    void notify(Event event, Point position, Clip& target);

    Stage& stage_;
    PackPtr pack_;
    const Symbol& symbol_;
    const ClassTable* classes_;
    std::string name_;
    Clip* parent_ = nullptr;
    std::vector<Layer> layers_;
    std::vector<Listener> listeners_;

    int frame_ = 1;
    bool playing_ = false;
    bool scriptDue_ = true;
    bool removed_ = false;
    TimerId ticker_ = TimerId::None;
    TimerId comingTimer_ = TimerId::None;
    int comingFrom_ = 1;

    Matrix basis_;
    Point position_;
    double scale_ = 1;
    double rotation_ = 0;
    double alpha_;
    bool visible_;
    bool through_;
    bool button_ = false;
    std::optional<Glow> glow_;
    std::string text_;
    std::optional<Line> line_;

    std::unique_ptr<Behaviour> behaviour_;
};

}  // namespace stage
