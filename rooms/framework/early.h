#pragma once

#include <string>
#include <vector>

#include "rooms/framework/plan.h"
#include "rooms/framework/steps.h"

// What the rooms of earlyForm(), levels 2 to 5, have in common. Their art has `early-controls`.
namespace rooms {

/// The main view. Hotspot `hit`N leads to entry N of the table, from a moment after each entry.
View earlyMainView(const Names& bg1array, Step entry);
/// The view whose entry is the end step.
View endView();

/// The steps that a clip goes through after a use or a press.
struct UseAnimation {
    std::string clip;
    int first = 2;
    int last;
    Ms step = 300ms;
    /// Set with the last step, whichever view is shown by then.
    std::string sets;
    /// The back button is gone until the last step.
    bool hidesBack = false;
};
Step animate(const UseAnimation& animation);

/// A lock of the wheels `s1`, `s2`, ...
struct WheelLock {
    Condition gate;
    std::string result;
    int spends = 0;    ///< The object that leaves the bar, if any.
    std::string home;  ///< The view that then shows the opened thing, if any.
    Step onHost;
};
ClipKind wheelLock(const WheelLock& lock);

struct DoorKey {
    int object;
    std::string sets;
    Step then;
};
/// The uses of the keyholes `k1`, `k2`, ... of `door_mc`. The last key leads to the end view, then `onEnd`
/// runs.
std::vector<Use> doorKeys(const std::vector<DoorKey>& keys, const Step& onEnd = {});
/// Shows the keys that are in `door_mc`, given the flag of each keyhole.
Step showKeys(const Names& flags);

}  // namespace rooms
