#include "tools/replay/corners.h"

#include <sstream>

#include "tools/replay/player.h"

namespace replay {
namespace {

using stage::Rect;

constexpr double Cell = 4;
/// A large hotspot may reach in a little, as the one on a door that stands on the floor does. More than this
/// share of it is a thing put where the player cannot get at it.
constexpr double Tolerated = 0.2;

/// A corner of the screen that the room must leave free, and the clip that lies over it there, if any.
struct Corner {
    std::string name;
    Rect box;
    Clip* cover = nullptr;
};

/// The cells of a box whose middles send a press to the control.
std::vector<Point> cellsTaken(const Clip& control, const Rect& within) {
    const Rect box = control.touchBounds().within(within).within(stage::Screen);
    std::vector<Point> cells;
    for (double y = box.top; y < box.bottom; y += Cell) {
        for (double x = box.left; x < box.right; x += Cell) {
            if (takes(control, {x + Cell / 2, y + Cell / 2})) cells.push_back({x + Cell / 2, y + Cell / 2});
        }
    }
    return cells;
}

/// The area inside the corner where the control would take the pointer but for what lies over it there.
double coveredArea(const Clip& control, const Corner& corner) {
    if (!corner.cover) return double(cellsTaken(control, corner.box).size()) * Cell * Cell;
    const bool was = corner.cover->visible();
    corner.cover->setVisible(false);
    const std::vector<Point> open = cellsTaken(control, corner.box);
    corner.cover->setVisible(true);
    const auto covered = std::ranges::count_if(open, [&](Point at) { return !takes(control, at); });
    corner.cover->setVisible(was);
    return double(covered) * Cell * Cell;
}

std::vector<Corner> corners(Session& session) {
    std::vector<Corner> found{{"the banner", BannerStrip, session.banner()}};
    rooms::Room& room = session.room();
    std::set<std::string> buttons;
    for (const rooms::View& view : room.plan().views) {
        if (!view.backButton.empty()) buttons.insert(view.backButton);
    }
    for (const std::string& name : buttons) {
        Clip& button = room.clip().child(name);
        if (showing(button)) found.push_back({"the back button", button.touchBounds(), &button});
    }
    return found;
}

}  // namespace

std::vector<std::string> coveredThings(Session& session) {
    if (!session.inRoom()) return {};
    rooms::Room& room = session.room();
    const std::vector<Corner> free = corners(session);
    std::vector<std::string> lines;
    const auto report = [&](const Clip& clip, const Corner& corner, const std::string& how) {
        std::ostringstream line;
        line << room.view() << ": " << clip.path() << ' ' << how << " under " << corner.name;
        lines.push_back(line.str());
    };
    room.clip().forEach([&](Clip& clip) {
        if (!showing(clip) || clip.stage().schedule().moving(clip)) return;
        for (const Corner& corner : free) {
            if (corner.cover && clip.isInside(*corner.cover)) continue;
            if (isControl(clip)) {
                const double area = coveredArea(clip, corner);
                if (const double all = double(cellsTaken(clip, stage::Screen).size()) * Cell * Cell;
                    area > Tolerated * all) {
                    report(clip, corner,
                           "takes the pointer over " + std::to_string(int(area)) + " of " +
                               std::to_string(int(all)) + " square units");
                }
            } else if (clip.symbol().field && !clip.text().empty() && clip.bounds().overlaps(corner.box)) {
                report(clip, corner, "reads '" + clip.text() + "'");
            }
        }
    });
    return lines;
}

}  // namespace replay
