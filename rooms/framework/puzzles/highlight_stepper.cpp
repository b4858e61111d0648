/*
 * Moves a glow to a randomly drawn tile every second, while a press on the button steps whichever
 * tile glows at that moment. The same press compares all tiles with the solution, and a match that
 * passes the gate ends the puzzle.
 */
#include "rooms/framework/puzzles/highlight_stepper.h"

#include "rooms/framework/room.h"
#include "stage/stage.h"

namespace rooms {
namespace {

constexpr std::string_view Tiles = "s";
constexpr stage::Glow TileGlow{.blur = 7, .strength = 7, .quality = 7};

}  // namespace

void HighlightStepper::onBuilt() {
    setid_ = clip().every(1000ms, [this] { jump(); });
}

void HighlightStepper::jump() {
    // The button has nothing to step before the first jump.
    button().arm(Event::Press, "click_fun1", [this](auto&) { click_fun1(); });
    const std::vector<int> drawn = room().shell().generateRandom(1, int(solution().size()));
    moveGlowTo(&clip().child(Tiles, drawn.front()));
}

void HighlightStepper::click_fun1() {
    button().play(2);
    stepPiece(*glowing_);
    if (!piecesShow(Tiles, solution()) || !rules_.gate(room())) return;
    moveGlowTo(nullptr);
    // Without this, the next jump would light a tile and arm the button again.
    clip().stage().cancel(setid_);
    button().disarm();
    succeed(rules_.success);
}

void HighlightStepper::moveGlowTo(Clip* tile) {
    if (glowing_) glowing_->setGlow(std::nullopt);
    glowing_ = tile;
    if (glowing_) glowing_->setGlow(TileGlow);
}

}  // namespace rooms
