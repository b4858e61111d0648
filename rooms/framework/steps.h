#pragma once

#include <string>
#include <utility>
#include <vector>

#include "rooms/framework/step.h"

// The words in which view entries, frame scripts, uses and solved puzzles are written. A path names a clip
// that must be there, counted from the clip that the step runs on; the empty path is that clip itself.
namespace rooms {

// Flags and choices

Step set(std::string flag);
Step clear(std::string flag);
Step when(Condition condition, Step then, Step otherwise = {});
/// Runs a step on a child.
Step inside(std::string path, Step step);
/// Runs a step on the room, from a clip's script.
Step onRoom(Step step);

// Time. A delay belongs to the room, so it ends even if its view has been left.

/// Runs the step on the same clip, whether or not that is still shown. A step on the room cannot count on the
/// clips of any view by then: it wants afterOn().
Step after(Ms delay, Step step);
/// Runs `ifShown` on the clip that is at `path` now, if that very clip is still shown when the delay ends. If
/// not, `ifGone` sets the flags that it would have set, and the view that is shown catches up with them
/// without being built anew (Room::runLate).
Step afterOn(std::string path, Ms delay, Step ifShown, Step ifGone = {});

// Clips

Step show(int frame);
Step show(std::string path, int frame);
/// Shows a clip's next frame.
Step advance(std::string path = {});
Step play(std::string path, int from);
Step setVisible(std::string path, Condition visible);
Step hide(std::string path);
/// Shows a clip at the frame of the last of its states that has been reached, then and whenever a late step
/// reaches another while the view is shown.
Step restore(std::string path, States states);
Step restore(std::string path, Condition reached, int frame);
/// Whether the view has a clip at this path, and it shows this frame.
Condition showsFrame(std::string path, int frame);
/// Marks are drawn clear. Each is shown if the flag in the same place of the other list is set.
Step showMarks(std::string path, Names marks, Names flags);
/// Shows the dials `prefix`1, `prefix`2, ... at a lock's solution, from the level's data.
Step showSolved(std::string lock, std::string prefix = "g");

// Controls

/// Gives a child the hand cursor and a step, which runs on the clip that armed it.
Step arm(std::string path, Step step, Event event = Event::Press);
/// A child that does a step when it is clicked.
Step button(std::string path, Step step);
Step disarm(std::string path);
/// A child that shows this clip's frame 2.
Step opener(std::string path, Event event = Event::Press);
/// A child that leads to a view.
Step link(std::string path, std::string view, Event event = Event::Press);
/// A hotspot that leads to a lock's view, and is gone once the lock is open.
Step linkUntil(std::string path, std::string view, Condition open);
/// Links each hotspot `prefix`N, for N from `first` to `last`, to entry N of a table of views.
Step hotspots(std::string_view prefix, const Names& table, int first, int last);

// Objects

/// Arms pickups or counted pieces, and hides those that have been taken.
Step offer(Names paths);
/// Like offer(), for pieces that are named like plain pickups.
Step offerPieces(int object, Names paths);
/// Hides those that have been taken, in a clip that only shows them.
Step hideTaken(Names paths);
/// Arms use targets.
Step targets(Names paths);
/// Takes an object out of the bar, if it is there.
Step freeObject(int object);
/// Takes a piece off a counted object, which keeps its slot even at 0.
Step lowerCount(int object);
/// Runs a step on an object's icon.
Step onIcon(int object, Step step);

// The room

/// Moves the room to a view; if that is shown already, it catches up with the flags.
Step goTo(std::string view);
/// Covers the room during an animation, with the form's own cover unless another is named.
Step raiseCover(std::string cover = {});
Step lowerCover(std::string cover = {});
/// Raises a cover over a run of this clip that lowers it at its end, `run` from now. If the view is left
/// meanwhile, the run ends with it, and the cover goes down when the run would have ended.
Step raiseCoverFor(Ms run, std::string cover = {});
/// Takes the back button away, or brings it back. The entry of any view puts it right again.
Step hideBack();
Step showBack();
Step advert();
/// Takes the shell's options button away for the rest of the level, as the end begins.
Step hideOptions();
/// Opens the walkthrough of the level.
Step walkthrough();
/// The end step: the score, the record, and after a moment the way out of the level.
Step endRoom();

}  // namespace rooms
