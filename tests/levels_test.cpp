// What must hold of every level.

#include "rooms/rooms.h"
#include "tests/play.h"
#include "tools/replay/dead_ends.h"

namespace {

std::vector<int> allLevels() {
    std::vector<int> levels;
    for (const auto& [name, room] : rooms::classes()) levels.push_back(stage::numberIn(name));
    return levels;
}

class Level : public Play, public testing::WithParamInterface<int> {};

TEST_P(Level, IsWonByItsRouteWithTargetsThatFitAFinger) {
    route.measureTargets();
    play(winningRoute(GetParam()));

    EXPECT_THAT(route.player().tooSmall(), testing::IsEmpty());
    EXPECT_EQ(session().screen(), GetParam() == 12 ? "scorepage" : "escapepage");
    EXPECT_EQ(session().notes().saves.size(), 1);
    const std::string number = std::to_string(GetParam());
    EXPECT_THAT(session().notes().record,
                testing::ElementsAre(testing::Key("gameScore" + number), testing::Key("timeCount" + number)));
}

TEST_P(Level, HasNoDeadEndForAHastyPlayer) {
    for (unsigned seed = 1; seed <= 3; ++seed) {
        const std::optional<std::string> found = replay::findDeadEnd(kit, GetParam(), seed);
        EXPECT_FALSE(found) << found->substr(found->rfind('#'));
    }
}

INSTANTIATE_TEST_SUITE_P(Each, Level, testing::ValuesIn(allLevels()), testing::PrintToStringParamName());

}  // namespace
