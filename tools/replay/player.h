#pragma once

#include <functional>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/replay/session.h"

namespace replay {

/// The player cannot do what was asked: the thing is not there, is covered, or does not answer as it should.
struct Blocked : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A finger on a session's screen. It may look at the display tree, but acts only through the pointer.
class Player {
public:
    explicit Player(Session& session) : session_(session) {}

    Session& session() const { return session_; }

    void tap(Point at);
    /// Down at the first point, through the others in small moves, and up.
    void drag(std::span<const Point> points);
    /// Down, and up again once `done` holds.
    void hold(Point at, const std::function<bool()>& done);
    void wait(Ms time);
    /// Throws Blocked if it takes longer than a patient player would give it.
    void waitUntil(const std::function<bool()>& done, const std::string& what);

    /// Where a clip really takes the pointer, if anywhere.
    std::optional<Point> reach(const Clip& clip) const;
    /// Like reach(), but it must be so, and the spot is noted if it is too small for a finger.
    Point aim(const Clip& clip);
    void press(const Clip& clip) { tap(aim(clip)); }
    void press(std::string_view path) { press(find(path)); }
    /// The one clip that takes the pointer and fits a path, which may leave out levels.
    Clip& find(std::string_view path) const;

    /// Presses an object's icon on the page shown.
    void select(int object);
    /// Turns the bar to the object's page first.
    void fetch(int object);
    /// Works the puzzle of this class or instance name.
    void solve(std::string_view name);
    void solve(Clip& puzzle);

    /// From the preloader, the title or the level select, up to the moment that the room appears.
    void chooseLevel(int level);

    /// All that was done since the room appeared, as the lines of a route.
    const std::vector<std::string>& log() const { return log_; }
    Point lastTap() const { return lastTap_; }

    /// Measuring is slow, so it is off until asked for.
    void measureTargets() { measuring_ = true; }
    /// A line for each thing aimed at that is smaller than a finger needs.
    const std::set<std::string>& tooSmall() const { return tooSmall_; }

private:
    void measure(const Clip& clip);

    Session& session_;
    std::vector<std::string> log_;
    Point lastTap_;
    int holds_ = 0;
    bool measuring_ = false;
    std::set<std::string> measured_;
    std::set<std::string> tooSmall_;
};

/// Whether a press or a click does anything on this very clip.
bool isControl(const Clip& clip);
/// Whether a press at a point goes to this clip, and, if `exclusively`, to no control inside it first.
bool takes(const Clip& clip, Point at, bool exclusively = true);
/// Whether the clip and all that holds it are visible.
bool showing(const Clip& clip);

}  // namespace replay
