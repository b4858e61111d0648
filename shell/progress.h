#pragma once

#include <array>
#include <string>

#include "shell/services.h"
#include "shell/settings.h"
#include "stage/clip.h"

namespace shell {

/// The timer slots, the scores and the saved record.
class Progress {
public:
    static constexpr int SlotCount = 16;

    struct Slot {
        int timeCount = 0;  ///< Whole seconds. A level that is played again counts on.
        int gameScore = 0;
        stage::TimerId tId = stage::TimerId::None;
    };

    /// Loads the record. The slots' timers belong to `owner`.
    Progress(stage::Clip& owner, RecordStore& store);

    /// Levels from 1 to this one may be chosen.
    int selectCnt() const { return selectCnt_; }
    const Slot& slot(int level) const { return slots_.at(level - 1); }
    int overallScore() const { return total(&Slot::gameScore); }
    int overallTime() const { return total(&Slot::timeCount); }

    /// Does nothing to a slot that is running already.
    void start(int level);
    void stop(int level);
    void stopAll();

    /// Stops the slot of the level being played and computes its score.
    void scoreFunc(int level);
    /// Writes the record after a play of `lev`. A level's first score and time stay for good.
    void incFunc(int lev);
    /// Takes every score and time that the record holds back into the slots.
    void final_refresh();

private:
    Slot& slotOf(int level) { return slots_.at(level - 1); }
    int total(int Slot::*field) const;

    stage::Clip& owner_;
    RecordStore& store_;
    Record record_;
    int selectCnt_ = LevelCount;
    std::array<Slot, SlotCount> slots_;
};

/// Whether the game reads and writes this key of the record.
bool usedKey(std::string_view key);

/// Whether a record could hold this value under this key. Keys that the game does not use may hold anything.
bool inRange(std::string_view key, long long value);

/// "62:05" for 3725 seconds.
std::string minutesAndSeconds(int seconds);

}  // namespace shell
