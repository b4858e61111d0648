/*
 * Gives puzzles their shared handling of numbered child clips, gathered afresh at each call, and
 * runs what follows a solved puzzle, first on the room and then on the host clip.
 */
#include "rooms/framework/puzzles/puzzle.h"

#include <algorithm>

#include "rooms/framework/room.h"

namespace rooms {

void stepPiece(Clip& piece) {
    // Of 4 frames, 3 goes to 3 % 4 + 1 = 4, and 4 goes to 0 + 1 = 1.
    piece.show(piece.frame() % piece.frameCount() + 1);
}

std::vector<Clip*> Puzzle::pieces(std::string_view prefix) const {
    std::vector<Clip*> found{&clip_.child(prefix, 1)};
    while (Clip* next = clip_.find(numbered(prefix, int(found.size()) + 1))) found.push_back(next);
    return found;
}

bool showsFrames(const std::vector<Clip*>& clips, const std::vector<int>& frames) {
    return std::equal(clips.begin(), clips.end(), frames.begin(), frames.end(),
                      [](const Clip* clip, int frame) { return clip->frame() == frame; });
}

void Puzzle::armPieces(std::string_view prefix, const std::function<void(Clip&)>& pressed) {
    for (Clip* piece : pieces(prefix)) piece->arm(Event::Press, "click_fun", [=](auto&) { pressed(*piece); });
}

void Puzzle::disarmPieces(std::string_view prefix) {
    for (Clip* piece : pieces(prefix)) piece->disarm();
}

bool Puzzle::piecesShow(std::string_view prefix, const std::vector<int>& frames) const {
    return showsFrames(pieces(prefix), frames);
}

void Puzzle::succeed(const Success& success) {
    // The shared pointers keep both clips alive until the delay is over, even if the view is left
    // before then.
    const auto outfun = [&room = room_, success, self = clip_.shared_from_this(),
                         host = clip_.parent()->shared_from_this()] {
        // Read before the steps run, so that a removal caused by them does not count as the player
        // having left.
        const bool left = self->removed();
        success.then(room, room.clip());
        if (!host->removed()) success.onHost(room, *host);
        if (left) room.refresh();
    };
    if (success.delay == 0ms) {
        outfun();
    } else {
        room_.clip().after(success.delay, outfun);
    }
    if (success.advert) room_.shell().interAdFun();
}

}  // namespace rooms
