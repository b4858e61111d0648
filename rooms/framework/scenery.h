#pragma once

#include "rooms/framework/step.h"

namespace rooms {

/// Art that follows the room's flags by itself, as its `q:when` and `q:follow` say: the light of a lamp, or
/// the open drawer at the edge of another close-up. It takes no part in the play.
class Scenery final : public stage::Behaviour {
public:
    Scenery(Room& room, Clip& clip) : room_(room), clip_(clip) {}

    void follow();

private:
    void onBuilt() override { follow(); }
    /// "flag", "!flag", or several of those joined by "+".
    bool holds(std::string_view test) const;

    Room& room_;
    Clip& clip_;
};

}  // namespace rooms
