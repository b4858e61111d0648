/*
 * Deals the tiles, arms those that the solution covers and swaps two frames on every second press.
 * startfun() runs at once or after the delay, and asks `armedIf` that one time.
 */
#include "rooms/framework/puzzles/tile_swap.h"

#include <utility>

#include "rooms/framework/room.h"

namespace rooms {

std::vector<Clip*> TileSwap::tiles() const {
    std::vector<Clip*> live;
    while (live.size() < solution().size()) live.push_back(&clip().child(rules_.tiles, int(live.size()) + 1));
    return live;
}

void TileSwap::onBuilt() {
    if (!rules_.armedAfter) return startfun();
    clip().after(*rules_.armedAfter, [this] { startfun(); });
}

void TileSwap::startfun() {
    if (!rules_.armedIf(room())) return;
    const int count = int(solution().size());
    const std::vector<int> deal = rules_.deal == Deal::Random
                                      ? room().shell().generateRandom(1, count)
                                      : clip().pack()->data(clip().className() + ".start");
    // With 9 pictures, tile 4 takes the fourth number of the deal, and a tile 10 shows frame 10.
    for (Clip* tile : pieces(rules_.tiles))
        tile->show(tile->number() <= count ? deal.at(tile->number() - 1) : count + 1);
    for (Clip* tile : tiles())
        tile->arm(Event::Press, "click_fun", [this, tile](auto&) { click_fun(*tile); });
}

void TileSwap::click_fun(Clip& tile) {
    // The exchange clears the choice before the swap, so the next press starts a new pair. A tile
    // pressed twice swaps with itself and stays as it was.
    if (Clip* first = std::exchange(chosen_, nullptr)) {
        const int picture = first->frame();
        first->show(tile.frame());
        tile.show(picture);
    } else {
        chosen_ = &tile;
    }
    // Asked on first presses too, so a picture completed while the gate was closed can count on
    // the next press.
    if (!showsFrames(tiles(), solution()) || !rules_.gate(room())) return;
    disarmPieces(rules_.tiles);
    succeed(rules_.success);
}

}  // namespace rooms
