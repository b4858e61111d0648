#pragma once

#include <functional>
#include <string>
#include <vector>

#include "rooms/framework/plan.h"

namespace rooms {

/// What follows when a puzzle is solved.
struct Success {
    Ms delay = 300ms;  ///< 0: at once, and the advertisement last.
    bool advert = true;
    /// Runs on the room, even if the player has left the view meanwhile; the view that is shown then is
    /// refreshed.
    Step then;
    /// Then runs on the clip that holds the puzzle, if that is still shown.
    Step onHost;
};

/// Whether these clips show these frames, one for one.
bool showsFrames(const std::vector<Clip*>& clips, const std::vector<int>& frames);

/// The code behind a mini-puzzle. A piece's state is its frame; whatever must outlast the puzzle is a room
/// flag.
class Puzzle : public stage::Behaviour {
public:
    Puzzle(Room& room, Clip& clip) : room_(room), clip_(clip) {}

    Clip& clip() const { return clip_; }
    /// The list that the level's data has under the puzzle's class name.
    const std::vector<int>& solution() const { return clip_.pack()->data(clip_.className()); }
    /// The children `prefix`1, `prefix`2, ... as far as they go.
    std::vector<Clip*> pieces(std::string_view prefix) const;

protected:
    Room& room() const { return room_; }

    /// Has a press on any of the pieces call `pressed`.
    void armPieces(std::string_view prefix, const std::function<void(Clip&)>& pressed);
    void disarmPieces(std::string_view prefix);
    /// Whether the pieces show these frames.
    bool piecesShow(std::string_view prefix, const std::vector<int>& frames) const;
    void succeed(const Success& success);

private:
    Room& room_;
    Clip& clip_;
};

/// Shows a piece's next state, or its first after its last.
void stepPiece(Clip& piece);

/// The linked class of a puzzle that is built from the room, its clip and its `Rules`.
template <typename Kind>
ClipKind puzzle(typename Kind::Rules rules) {
    return [rules = std::move(rules)](Room& room, Clip& clip) {
        return std::make_unique<Kind>(room, clip, rules);
    };
}

}  // namespace rooms
