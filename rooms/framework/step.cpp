/*
 * Builds conditions and steps as closures that hold copies of their parts, so a table can outlive
 * the values it was made from. Flags are looked up when the room asks, so an undeclared name
 * throws then and not while the table is built.
 */
#include "rooms/framework/step.h"

#include <algorithm>

#include "rooms/framework/room.h"

namespace rooms {

std::string numbered(std::string_view prefix, int number) {
    return std::string(prefix) + std::to_string(number);
}

// A `last` below `first` gives an empty list.
Names family(std::string_view prefix, int first, int last) {
    Names names;
    for (int number = first; number <= last; ++number) names.push_back(numbered(prefix, number));
    return names;
}

Condition::Condition(std::string flag)
    : test_([flag = std::move(flag)](Room& room) { return room.is(flag); }) {}

Condition never() {
    return [](Room&) { return false; };
}

// The empty condition always holds, so its negation never does.
Condition notSet(Condition condition) {
    return [=](Room& room) { return !condition(room); };
}

Condition both(Condition first, Condition second) {
    return [=](Room& room) { return first(room) && second(room); };
}

// Holds for an empty list, and stops at the first flag that is not set.
Condition all(Names flags) {
    return [=](Room& room) {
        return std::all_of(flags.begin(), flags.end(), [&](const auto& flag) { return room.is(flag); });
    };
}

Condition showing(std::string view) {
    return [=](Room& room) { return room.view() == view; };
}

Step::Step(std::vector<Step> steps)
    : work_([steps = std::move(steps)](Room& room, Clip& clip) {
          for (const Step& step : steps) step(room, clip);
      }) {}

}  // namespace rooms
