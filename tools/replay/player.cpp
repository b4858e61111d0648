/*
 * Turns requests such as a press, a drag or a whole puzzle into pointer events on the session's
 * stage, and logs them as lines of a route. A path goes through find() to a clip, aim() asks
 * reach() for a point that really hits it, and tap() presses there. Game time passes through
 * wait(), which waitUntil() calls in steps. A press made by hold() is only counted, and solve()
 * uses that count to decide whether its detailed log lines can stay.
 */
#include "tools/replay/player.h"

#include <sstream>

#include "tools/replay/solvers/solvers.h"

namespace replay {
namespace {

using namespace std::chrono_literals;
using stage::Event;
using stage::Rect;

std::string describe(std::span<const Point> points) {
    std::ostringstream text;
    text.precision(12);
    for (const Point p : points) text << ' ' << p.x << ' ' << p.y;
    return text.str();
}

// Matches names from the end of the path while climbing from the clip, and passes over levels the
// path leaves out. For 'a.c' and a clip at a.b.c, c matches, b is skipped, and a is then all that
// is left, so the clip fits.
bool fits(const Clip& clip, std::string_view path) {
    // Without a dot, rfind() gives npos, and adding 1 wraps to 0, so the whole path is the last
    // name.
    const auto last = [&path] { return path.substr(path.rfind('.') + 1); };
    if (clip.name() != last()) return false;
    for (const Clip* level = &clip; level; level = level->parent()) {
        if (level->name() != last()) continue;
        if (last() == path) return true;
        path.remove_suffix(last().size() + 1);
    }
    return false;
}

/// The pieces of a dense board may be smaller than other controls.
double fingerSize(const Clip& clip) {
    const Clip& board = *clip.parent();
    const auto controls = std::ranges::count_if(
        board.layers(), [](auto& layer) { return layer.child && isControl(*layer.child); });
    return controls >= 8 && !board.as<rooms::Room>() ? 48 : 88;
}

}  // namespace

bool isControl(const Clip& clip) {
    return clip.listens(Event::Press) || clip.listens(Event::Click);
}

// Climbs from the clip hit at the point. The clip itself is tested before the control check, or a
// control could never take its own press exclusively.
bool takes(const Clip& clip, Point at, bool exclusively) {
    for (const Clip* hit = &clip.stage().clipAt(at); hit; hit = hit->parent()) {
        if (hit == &clip) return true;
        if (exclusively && isControl(*hit)) return false;
    }
    return false;
}

bool showing(const Clip& clip) {
    return clip.visible() && (!clip.parent() || showing(*clip.parent()));
}

void Player::tap(Point at) {
    log_.push_back("tap" + describe({&at, 1}));
    lastTap_ = at;
    session_.stage().press(at);
    session_.stage().release(at);
}

void Player::drag(std::span<const Point> points) {
    constexpr double Stride = 6;
    log_.push_back("drag" + describe(points));
    stage::Stage& stage = session_.stage();
    stage.press(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Point leg = points[i] - points[i - 1];
        // A leg of 20 units makes 4 moves of 5. A leg of no length makes none, so the division
        // below never has a zero divisor.
        const double moves = std::ceil(leg.length() / Stride);
        for (double move = 1; move <= moves; ++move) stage.move(points[i - 1] + leg * (move / moves));
    }
    stage.release(points.back());
}

void Player::hold(Point at, const std::function<bool()>& done) {
    ++holds_;
    session_.stage().press(at);
    waitUntil(done, "the moment to let go");
    session_.stage().release(at);
}

void Player::wait(Ms time) {
    if (!log_.empty() && log_.back().starts_with("wait")) {
        log_.back() = "wait " + std::to_string(stage::numberIn(log_.back()) + time.count());
    } else {
        log_.push_back("wait " + std::to_string(time.count()));
    }
    session_.wait(time);
}

void Player::waitUntil(const std::function<bool()>& done, const std::string& what) {
    for (Ms waited = 0ms; !done();) {
        if (waited > 120s) throw Blocked("waited in vain for " + what);
        // Nothing changes before the next thing is due.
        const Ms step = session_.stage().schedule().quietFor().value_or(1s);
        wait(step);
        // A step of zero counts as 1ms, so the loop still ends when something is always due and
        // the condition never holds.
        waited += std::max(step, 1ms);
    }
}

std::optional<Point> Player::reach(const Clip& clip) const {
    if (clip.removed() || !showing(clip)) return std::nullopt;
    const Rect box = clip.touchBounds().within(stage::Screen);
    if (box.area() == 0) return std::nullopt;
    // The first pass wants a point that no control inside the clip would take first; the second
    // accepts such a point. Each tries the centre, then grids of 3 by 3 and 8 by 8.
    for (const bool exclusively : {true, false}) {
        for (const int cells : {1, 3, 8}) {
            for (int i = 0; i < cells * cells; ++i) {
                // With left 100, width 90 and 3 cells, the columns are tried at 115, 145 and 175.
                // Rounding down may leave a very narrow box, so takes() checks the rounded point.
                const Point at{std::floor(box.left + box.width() * (i % cells + 0.5) / cells),
                               std::floor(box.top + box.height() * (i / cells + 0.5) / cells)};
                if (takes(clip, at, exclusively)) return at;
            }
        }
        // With no child inside, the second pass would only repeat the first.
        if (std::ranges::all_of(clip.layers(), [](auto& layer) { return !layer.child; })) break;
    }
    return std::nullopt;
}

Point Player::aim(const Clip& clip) {
    const std::optional<Point> at = reach(clip);
    if (!at) throw Blocked(clip.path() + " does not take the pointer anywhere");
    const std::string view(session_.inRoom() ? session_.room().view() : session_.screen());
    // The view or screen is part of the key, so a clip is measured once in each one where it is
    // aimed at.
    if (measuring_ && measured_.insert(view + ' ' + clip.path()).second) measure(clip);
    return *at;
}

void Player::measure(const Clip& clip) {
    constexpr double Cell = 4;
    const Rect box = clip.touchBounds().within(stage::Screen);
    Rect span;
    double area = 0;
    for (double y = box.top; y < box.bottom; y += Cell) {
        for (double x = box.left; x < box.right; x += Cell) {
            if (!takes(clip, {x + Cell / 2, y + Cell / 2}, false)) continue;
            span.add(Rect::sized(x, y, Cell, Cell));
            area += Cell * Cell;
        }
    }
    // A disc of the right width is enough.
    const double least = fingerSize(clip);
    // For 48 the shorter side must exceed 44 and the area reach 1728; a full disc has about 1810.
    if (std::min(span.width(), span.height()) > least - Cell && area >= 0.75 * least * least) return;
    std::ostringstream line;
    line << clip.path() << " takes the pointer over " << area << " square units within " << span.width()
         << 'x' << span.height() << "; a finger needs " << least << 'x' << least;
    tooSmall_.insert(line.str());
}

Clip& Player::find(std::string_view path) const {
    std::vector<Clip*> found;
    session_.stage().root().forEach([&](Clip& clip) {
        // Clips that fit but cannot be pressed do not count, so a hidden namesake does not make a
        // path ambiguous.
        if (fits(clip, path) && reach(clip)) found.push_back(&clip);
    });
    if (found.empty()) throw Blocked("no '" + std::string(path) + "' takes the pointer");
    if (found.size() > 1) throw Blocked("both " + found[0]->path() + " and " + found[1]->path() + " fit");
    return *found.front();
}

void Player::select(int object) {
    rooms::InventoryBar& bar = session_.room().bar();
    if (!bar.holds(object)) throw Blocked("object " + std::to_string(object) + " is not in the bar");
    press(bar.icon(object));
}

void Player::fetch(int object) {
    rooms::Room& room = session_.room();
    const std::vector<int>& held = room.bar().held();
    const int page = int(std::ranges::find(held, object) - held.begin()) / rooms::InventoryBar::PageSize;
    while (room.bar().page() != page)
        press(room.clip().child(room.bar().page() < page ? "next_inv" : "prev_inv"));
    select(object);
}

void Player::solve(std::string_view name) {
    Clip* found = nullptr;
    session_.room().clip().forEach([&](Clip& clip) {
        if (clip.as<rooms::Puzzle>() && (clip.className() == name || clip.name() == name) && showing(clip))
            found = &clip;
    });
    if (!found) throw Blocked("no puzzle '" + std::string(name) + "' is shown");
    solve(*found);
}

void Player::solve(Clip& puzzle) {
    // A wait() in the solver may change the last line in place, so a copy is kept. If 'wait 100'
    // was last and the solver held a press, the log ends with 'wait 100' and the solve line,
    // whatever was added meanwhile.
    const std::vector<std::string> tail(log_.end() - !log_.empty(), log_.end());
    const std::size_t start = log_.size() - tail.size();
    const std::string line = "solve " + puzzle.className();
    const int holds = holds_;
    work(*this, puzzle);
    if (holds_ == holds) return;
    // A route has no words for a held press, so one line stands for them all.
    log_.resize(start);
    log_.insert(log_.end(), tail.begin(), tail.end());
    log_.push_back(line);
}

void Player::chooseLevel(int level) {
    waitUntil([this] { return !session_.screen().empty(); }, "the title");
    if (session_.screen() == "playPage") press("play_btn");
    Clip& screen = session_.main().clip();
    const Clip& button = screen.child("coml.comlevel").child("levl", level);
    while (!stage::Screen.contains(button.bounds().centre())) {
        press(button.bounds().centre().x < 0 ? "nextlevel" : "prevlevel");
        wait(1s);
    }
    press(button);
    wait(10ms);
    wait(0ms);
    if (!session_.inRoom())
        throw Blocked(session_.notes().trace.empty() ? "no room appears" : session_.notes().trace.back());
    // Starts the log afresh, so the presses and waits that led here are dropped.
    log_ = {"level " + std::to_string(level)};
}

}  // namespace replay
