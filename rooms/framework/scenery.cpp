/*
 * Reads the clip's notes on each follow() and sets its visibility and frame from the room's flags.
 */
#include "rooms/framework/scenery.h"

#include <algorithm>
#include <iterator>
#include <sstream>

#include "rooms/framework/room.h"

namespace rooms {
namespace {

Names words(const Clip& clip, std::string_view note) {
    const auto found = clip.symbol().notes.find(note);
    std::istringstream text(found == clip.symbol().notes.end() ? "" : found->second);
    return {std::istream_iterator<std::string>(text), {}};
}

}  // namespace

bool Scenery::holds(std::string_view test) const {
    // Splits at the first plus and recurses: "a+!b" asks whether a is set, then whether b is not.
    if (const std::size_t plus = test.find('+'); plus != std::string_view::npos) {
        return holds(test.substr(0, plus)) && holds(test.substr(plus + 1));
    }
    return test.starts_with('!') ? !room_.is(test.substr(1)) : room_.is(test);
}

void Scenery::follow() {
    // Without this note there is no test to fail, so the clip is visible.
    const auto tests = words(clip_, "when");
    clip_.setVisible(
        std::all_of(tests.begin(), tests.end(), [this](const auto& test) { return holds(test); }));
    // A running animation keeps its frame; just the visibility has been updated.
    if (clip_.playing()) return;

    int frame = 1;
    // The last rule that holds wins, and frame 1 stands when none does.
    for (const std::string& rule : words(clip_, "follow")) {
        if (holds(std::string_view(rule).substr(0, rule.find(':')))) frame = stage::numberIn(rule);
    }
    clip_.show(frame);
}

}  // namespace rooms
