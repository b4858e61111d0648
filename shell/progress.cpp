/*
 * Keeps a timer and a score for each level slot and matches them with the saved record. A play
 * runs through start, stop and scoreFunc, and incFunc then writes the result. What the record
 * already holds wins over a later play. The checks at the end tell which keys and values a record
 * may contain.
 */
#include "shell/progress.h"

#include <utility>

#include "stage/stage.h"

namespace shell {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view SelectKey = "selectCnt";
constexpr std::string_view ScoreKey = "gameScore";
constexpr std::string_view TimeKey = "timeCount";

std::string key(std::string_view family, int level) {
    return std::string(family) + std::to_string(level);
}

int score(int seconds) {
    // Faster play scores higher: 40 seconds give 50000 / 40 * 100 = 125000. Zero seconds give 0,
    // which stands for no score and avoids the division.
    return seconds == 0 ? 0 : int(50000.0 / seconds * 100);
}

}  // namespace

Progress::Progress(stage::Clip& owner, RecordStore& store)
    : owner_(owner), store_(store), record_(store.load()) {
    // Without a stored count, `selectCnt_` keeps its initial value and all levels are open.
    if (const auto stored = record_.find(SelectKey); stored != record_.end()) selectCnt_ = stored->second;
    final_refresh();
}

void Progress::start(int level) {
    Slot& slot = slotOf(level);
    // The timer refers into `slots_`, so this object must stay in place while a slot runs.
    if (slot.tId == stage::TimerId::None) slot.tId = owner_.every(1000ms, [&slot] { ++slot.timeCount; });
}

void Progress::stop(int level) {
    // Resetting the id is what lets start run the slot again.
    owner_.stage().cancel(std::exchange(slotOf(level).tId, stage::TimerId::None));
}

void Progress::stopAll() {
    for (int level = 1; level <= SlotCount; ++level) stop(level);
}

void Progress::scoreFunc(int level) {
    // These levels write first, and so score a replay from the recorded time.
    if (level == 7 || (level >= 12 && level <= 14)) incFunc(level);
    // On a replay of one of the levels above, with 40 seconds recorded and 70 now counted, incFunc
    // has already put 40 back, so the score is 125000 again.
    stop(level);
    slotOf(level).gameScore = score(slotOf(level).timeCount);
    // The end of level 12 calls nothing further, and the player may quit on the screen that follows.
    if (level == 12) incFunc(level);
}

void Progress::incFunc(int lev) {
    // Finishing level 4 opens level 5, and replaying an earlier level does not lower the count.
    if (selectCnt_ < LevelCount) record_[std::string(SelectKey)] = selectCnt_ = std::max(selectCnt_, lev + 1);
    for (int level = 1; level <= SlotCount; ++level) {
        Slot& slot = slotOf(level);
        // A slot without a score holds at most the time of a level that was abandoned.
        if (slot.gameScore == 0) continue;
        // emplace leaves an existing entry alone and returns it, so the slot takes the older
        // value: with 125000 stored, a new 71428 is dropped.
        slot.gameScore = record_.emplace(key(ScoreKey, level), slot.gameScore).first->second;
        // A time of zero stays out of the record, where inRange would not accept it.
        if (slot.timeCount > 0)
            slot.timeCount = record_.emplace(key(TimeKey, level), slot.timeCount).first->second;
    }
    store_.flush(record_);
}

void Progress::final_refresh() {
    for (int level = 1; level <= SlotCount; ++level) {
        Slot& slot = slotOf(level);
        // A slot with no entry in the record keeps what it has.
        if (const auto stored = record_.find(key(ScoreKey, level)); stored != record_.end())
            slot.gameScore = stored->second;
        if (const auto stored = record_.find(key(TimeKey, level)); stored != record_.end())
            slot.timeCount = stored->second;
    }
}

int Progress::total(int Slot::*field) const {
    int sum = 0;
    // Sums the real levels, not all the slots.
    for (int level = 1; level <= LevelCount; ++level) sum += slot(level).*field;
    return sum;
}

bool usedKey(std::string_view key) {
    if (key == SelectKey) return true;
    for (const std::string_view family : {ScoreKey, TimeKey}) {
        if (!key.starts_with(family)) continue;
        const std::string_view number = key.substr(family.size());
        for (int level = 1; level <= Progress::SlotCount; ++level) {
            // Comparing whole texts refuses forms such as "gameScore07" and "gameScore17".
            if (number == std::to_string(level)) return true;
        }
    }
    return false;
}

bool inRange(std::string_view key, long long value) {
    constexpr int LongestTime = 100'000'000;  // Three years, and small enough for the total to be an int.
    if (!usedKey(key)) return std::in_range<int>(value);
    if (key == SelectKey) return value >= 1 && value <= Progress::SlotCount;
    // One second gives the highest score there is, 5000000.
    if (key.starts_with(ScoreKey)) return value >= 1 && value <= score(1);
    if (key.starts_with(TimeKey)) return value >= 1 && value <= LongestTime;
    return std::in_range<int>(value);
}

std::string minutesAndSeconds(int seconds) {
    // Minutes are not capped at two digits: 6000 seconds give "100:00".
    const auto twoDigits = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return twoDigits(seconds / 60) + ':' + twoDigits(seconds % 60);
}

}  // namespace shell
