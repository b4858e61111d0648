/*
 * Checks in level 14 that lamp, locker, clockwork and telescope can be used in an unusual order
 * without losing an object or blocking the way on.
 */
#include "tests/play.h"

namespace {

using Level14 = Play;

TEST_F(Level14, ADryLampKeepsTheMatchesAndALitOneCanBeVisited) {
    playUpTo(14, "select 3");
    // The matches stay in the bar because the burner has no fuel before object 3 is used on it.
    play("select 2\n press burner\n expect bar 2 3 4");
    EXPECT_FALSE(room().is("lit"));

    play("select 3\n press burner\n press back_btn\n press hit4\n select 2\n press burner\n wait 1200");
    play("expect view bg1\n press hit4\n wait 2000\n expect view lens\n press back_btn\n expect view bg1");
}

TEST_F(Level14, TheLockerWaitsForTheLightThoughTheClockworkIsWoundFirst) {
    playUpTo(14, "press hit4");
    play("press hit5\n select 4\n press windingSquare\n wait 1000\n expect view clockwork\n press back_btn");
    play("press hit7\n solve BuoyLock\n wait 300\n press back_btn");
    // The right combination is refused in the dark; the same solve succeeds below, after the lamp
    // is lit.
    EXPECT_FALSE(room().is("lockerOpen"));

    play("press hit4\n select 3\n press burner\n select 2\n press burner\n wait 1200");
    play(
        "press hit7\n solve BuoyLock\n press back_btn\n wait 300\n press hit7\n press hatchKey5\n expect bar "
        "5");
}

TEST_F(Level14, TheShipCanBeSeenLaterIfTheTelescopeIsLeftAtOnce) {
    playUpTo(14, "wait 600");
    play("press back_btn\n wait 600\n expect view bg1\n press hit3\n solve FlagLock\n wait 300");
    EXPECT_FALSE(room().is("chestOpen"));

    // Leaving the telescope early must not lose its clue: look shows the ship again and sets the
    // flag.
    play("press back_btn\n press hit2\n click look\n expect view ship\n expect flag sawSignal");
}

}  // namespace
