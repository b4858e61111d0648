// What must hold of every level.

#include <algorithm>
#include <filesystem>

#include "platform/record_file.h"
#include "rooms/rooms.h"
#include "tests/play.h"
#include "tests/scratch.h"
#include "tools/replay/dead_ends.h"

namespace {

// Takes the numbers from the names of the registered room classes, so a newly registered room is
// tested without a change here. The levels come in the registry's order, which need not be
// numeric.
std::vector<int> allLevels() {
    std::vector<int> levels;
    for (const auto& [name, room] : rooms::classes()) levels.push_back(stage::numberIn(name));
    return levels;
}

class Level : public Play, public testing::WithParamInterface<int> {};

// Both checks are asked for before the route plays, because their findings are read after it.
TEST_P(Level, IsWonByItsRouteWithTargetsThatFitAFingerAndLieClearOfTheBannerAndTheBackButton) {
    route.measureTargets();
    route.checkCorners();
    play(winningRoute(GetParam()));

    EXPECT_THAT(route.player().tooSmall(), testing::IsEmpty());
    EXPECT_THAT(route.covered(), testing::IsEmpty());
    EXPECT_EQ(session().screen(), GetParam() == 12 ? "scorepage" : "escapepage");
    EXPECT_EQ(session().notes().saves.size(), 1);
    const std::string number = std::to_string(GetParam());
    // ElementsAre wants exactly these two keys, in key order, so a win that also wrote another
    // level's entry would fail. Level 6 must leave gameScore6 and timeCount6.
    EXPECT_THAT(session().notes().record,
                testing::ElementsAre(testing::Key("gameScore" + number), testing::Key("timeCount" + number)));
}

TEST_P(Level, HasNoDeadEndForAHastyPlayer) {
    for (unsigned seed = 1; seed <= 3; ++seed) {
        const std::optional<std::string> found = replay::findDeadEnd(kit, GetParam(), seed);
        // The message is built only when the expectation fails, so the optional holds a text by
        // then. That text must contain a '#', as substr throws when rfind finds none.
        EXPECT_FALSE(found) << found->substr(found->rfind('#'));
    }
}

INSTANTIATE_TEST_SUITE_P(Each, Level, testing::ValuesIn(allLevels()), testing::PrintToStringParamName());

/// Routes that play a moment which once went wrong, in an order of their own, and expect what should be.
class Probe : public Play, public testing::WithParamInterface<std::filesystem::path> {};

std::vector<std::filesystem::path> probes() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(TESTS_FOLDER "/routes/probes"))
        files.push_back(entry.path());
    // A directory iterator promises no order.
    std::ranges::sort(files);
    return files;
}

TEST_P(Probe, Holds) {
    play(replay::readRoute(GetParam()));
}

// Test names may hold only letters, digits and underscores, so a-b.route becomes a_b. Two files
// that differ only in '-' against '_' would clash.
INSTANTIATE_TEST_SUITE_P(Each, Probe, testing::ValuesIn(probes()), [](const auto& info) {
    std::string name = info.param.stem().string();
    std::ranges::replace(name, '-', '_');
    return name;
});

using WholeGame = Play;

TEST_F(WholeGame, KeepsEveryScoreOverARestartAndAddsThemUp) {
    const Scratch home;
    platform::RecordFile file(home.path(), [](std::string_view line) { ADD_FAILURE() << line; });

    // Level 12 comes last, as it leads to the game end.
    route.stayInOneGame();
    for (const int level : allLevels()) {
        // The press is appended without a line break, so each route file must end with one.
        if (level != 12) play(winningRoute(level) + "press nextbtnn");
    }
    play(winningRoute(12));
    file.flush(session().notes().record);

    int score = 0, seconds = 0;
    const shell::Record record = file.load();
    // This second game knows only what came back from the disk.
    replay::Session restarted(kit, record);
    for (int level = 1; level <= shell::LevelCount; ++level) {
        const shell::Progress::Slot& slot = restarted.main().progress().slot(level);
        ASSERT_GT(slot.timeCount, 0) << "level " << level;
        // A time of 100 must score 50000. The tolerance of 1 leaves room for rounding.
        EXPECT_NEAR(slot.gameScore, 5e6 / slot.timeCount, 1) << "level " << level;
        score += slot.gameScore;
        seconds += slot.timeCount;
    }
    EXPECT_EQ(record.size(), 2 * shell::LevelCount);

    // The running game and the restarted one must show the same totals.
    for (replay::Session* game : {&session(), &restarted}) {
        game->main().clip().show("scorepage");
        EXPECT_EQ(game->main().clip().child("totalscore_mc").text(), std::to_string(score));
        EXPECT_EQ(game->main().clip().child("totaltime_mc").text(), shell::minutesAndSeconds(seconds));
    }
}

}  // namespace
