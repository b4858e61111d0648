#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "stage/clip.h"

namespace shell {

/// The shell as a room sees it.
class RoomHost {
public:
    virtual ~RoomHost() = default;

    virtual void startSlot(int level) = 0;
    virtual void stopSlot(int level) = 0;
    /// Stops the level's timer slot and computes its score.
    virtual void scoreFunc(int level) = 0;
    /// Writes progress into the saved record.
    virtual void incFunc() = 0;
    /// Asks for an interstitial advertisement.
    virtual void interAdFun() = 0;

    /// Raises or lowers `ophide`, the cover over the shell's own controls.
    virtual void coverOptions(bool covered) = 0;
    virtual void hideOptions() = 0;
    /// Opens the walkthrough of the running level.
    virtual void walkFun() = 0;
    /// Leaves the level for "escapepage" or "scorepage". The room goes, with all that it owns.
    virtual void leaveFor(std::string_view screen) = 0;

    /// The integers from `low` to `high` in random order.
    virtual std::vector<int> generateRandom(int low, int high) = 0;
};

using RoomClass = std::function<std::unique_ptr<stage::Behaviour>(stage::Clip&, RoomHost&)>;
/// By the names under which packs link to them: "level1" and so on.
using RoomClasses = std::map<std::string, RoomClass>;

}  // namespace shell
