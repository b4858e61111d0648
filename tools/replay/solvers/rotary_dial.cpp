#include "rooms/framework/puzzles/rotary_dial.h"

#include "tools/replay/solvers/solvers.h"

namespace replay {

void dialDigit(Player& player, const rooms::RotaryDial& dial, int digit) {
    player.aim(dial.disc());
    const Point centre = dial.disc().toStage()(Point{});
    const Point hole = dial.hole(digit).bounds().centre();
    const Point toMarker = dial.marker().bounds().centre() - centre;
    // By way of the hub, so that even a hole that lies at the marker already is moved.
    const Point way[] = {hole, (hole + centre) * 0.5,
                         centre + toMarker * ((hole - centre).length() / toMarker.length())};
    player.drag(way);
}

bool solveRotaryDial(Player& player, Clip& puzzle) {
    const auto* dial = puzzle.as<rooms::RotaryDial>();
    if (!dial) return false;
    awaitArmed(player, dial->disc());

    // A hole that was left grabbed costs one turn more, and a code that is complete needs one to be judged.
    const std::vector<int>& code = dial->solution();
    for (std::size_t turns = 0; turns <= code.size() && isControl(dial->disc()); ++turns)
        dialDigit(player, *dial, code.at(std::min(dial->accepted(), code.size() - 1)));
    return true;
}

}  // namespace replay
