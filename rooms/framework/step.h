#pragma once

#include <concepts>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "stage/clip.h"

// The two things that every table of a room is made of: a Condition asks, a Step acts.
namespace rooms {

using namespace std::chrono_literals;
using stage::Clip;
using stage::Event;
using stage::Ms;

class Room;

using Names = std::vector<std::string>;

/// "use8" for ("use", 8).
std::string numbered(std::string_view prefix, int number);
/// "use8" to "use21" for ("use", 8, 21).
Names family(std::string_view prefix, int first, int last);

/// One list or table after another.
template <typename Row>
std::vector<Row> operator+(std::vector<Row> some, const std::vector<Row>& more) {
    some.insert(some.end(), more.begin(), more.end());
    return some;
}

/// A question about the room. The name of a flag asks whether it is set; the empty condition always holds.
class Condition {
public:
    Condition() = default;
    Condition(std::string flag);
    Condition(const char* flag) : Condition(std::string(flag)) {}
    template <std::predicate<Room&> Test>
    Condition(Test test) : test_(std::move(test)) {}

    bool operator()(Room& room) const { return !test_ || test_(room); }

private:
    std::function<bool(Room&)> test_;
};

Condition never();
Condition notSet(Condition condition);
Condition both(Condition first, Condition second);
Condition all(Names flags);
Condition showing(std::string view);

/// Frames of a clip, each with the condition on which it has been reached.
using States = std::vector<std::pair<Condition, int>>;

/// Something that happens in the room. It runs on a clip, from which the paths that it names start: a frame
/// script runs on its own clip, everything else on the room. Steps in braces are one step that runs them in
/// turn.
class Step {
public:
    Step() = default;
    Step(std::initializer_list<Step> steps) : Step(std::vector(steps)) {}
    explicit Step(std::vector<Step> steps);
    template <std::invocable<Room&, Clip&> Work>
    requires(!std::same_as<Work, Step>) Step(Work work) : work_(std::move(work)) {}

    void operator()(Room& room, Clip& clip) const {
        if (work_) work_(room, clip);
    }

private:
    std::function<void(Room&, Clip&)> work_;
};

}  // namespace rooms
