#pragma once

#include <initializer_list>

#include "rooms/framework/puzzles/puzzle.h"
#include "rooms/framework/puzzles/rotary_dial.h"
#include "rooms/framework/puzzles/rotary_sweep.h"
#include "tools/replay/player.h"

// How each kind of puzzle is worked through the pointer, from the level's data. A solver returns right after
// its last press, without waiting for the result, and throws Blocked if it cannot go on.
namespace replay {

/// Finds the solver that knows this puzzle.
void work(Player& player, Clip& puzzle);

/// Waits until a puzzle has armed a piece.
void awaitArmed(Player& player, const Clip& piece);

/// The first of a puzzle's pieces. Throws stage::ArtError if it has none, as when its solution in the level's
/// data is empty.
Clip& firstOf(const std::vector<Clip*>& pieces, const Clip& puzzle);

/// Presses `button` until `dial` shows a frame.
void turnTo(Player& player, const Clip& button, const Clip& dial, int frame);

/// An object in the bar that the use table has for this socket.
int objectFor(rooms::Room& room, const Clip& socket);

/// Turns a digit's hole to the marker and lets go.
void dialDigit(Player& player, const rooms::RotaryDial& dial, int digit);

/// Drags the handle from where it is past these marks, and lets go.
void sweepPast(Player& player, const rooms::RotarySweep& disc, const std::vector<int>& marks);

// Each of these returns false if the puzzle is not of a kind that it knows.

bool solveClock(Player& player, Clip& puzzle);
bool solveCombinationLock(Player& player, Clip& puzzle);
bool solveDuckStall(Player& player, Clip& puzzle);
bool solveHighlightStepper(Player& player, Clip& puzzle);
bool solveJigsaw(Player& player, Clip& puzzle);
bool solveKeyboard(Player& player, Clip& puzzle);
bool solveLampShy(Player& player, Clip& puzzle);
bool solveNumberBox(Player& player, Clip& puzzle);
bool solvePairMatch(Player& player, Clip& puzzle);
bool solvePressInOrder(Player& player, Clip& puzzle);
bool solveRotaryDial(Player& player, Clip& puzzle);
bool solveRotarySweep(Player& player, Clip& puzzle);
bool solveSocketFill(Player& player, Clip& puzzle);
bool solveStagedPattern(Player& player, Clip& puzzle);
bool solveTileSwap(Player& player, Clip& puzzle);
bool solveTimedRelease(Player& player, Clip& puzzle);
bool solveTraceDrag(Player& player, Clip& puzzle);

}  // namespace replay
