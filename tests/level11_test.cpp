/*
 * Plays level 11 by script and checks its kettle, lotus, boards, spyglass and locks when things
 * come in an unusual order. Tests follow a route up to a chosen line, then leave a view early,
 * open a panel in the middle of an animation or solve a lock before its clue. Flags and frames
 * tell whether a late result arrived, and a press on something behind the cover tells whether the
 * cover has gone.
 */
#include "rooms/level11/level11.h"

#include "tests/play.h"

namespace {

using namespace rooms::level11;

class Level11 : public Play {
protected:
    bool reachable(std::string_view path) { return route.player().reach(clip(path)).has_value(); }
};

TEST_F(Level11, TheKettleGetsItsLidAlthoughItsViewIsLeft) {
    // The delay passes once while the player is away and once after the return. The lid has to be
    // on in both cases.
    for (const char* meanwhile : {"wait 200\n press hit7", "press hit7\n wait 200"}) {
        playUpTo(11, "wait 200");
        play(std::string("press back_btn\n") + meanwhile + "\n expect flag use10");
        EXPECT_EQ(clip("place9").frame(), 4);
    }
}

TEST_F(Level11, TheKettleTakesTeaBeforeWaterButFireOnlyLast) {
    playUpTo(11, "select 12");
    play("select 11\n press hitstobj9\n select 13\n press hitstobj9\n press back_btn\n press hit7");
    // Object 11 is refused before and after 13, and again straight after 12, so it alone is left
    // in the bar. It is tried once more after a wait of 200.
    play(
        "select 11\n press hitstobj9\n select 12\n press hitstobj9\n select 11\n press hitstobj9\n expect "
        "bar 11");

    play("wait 200\n select 11\n press hitstobj9\n click zsst3\n wait 499");
    // After zsst3 the way back stays shut for 500, tested one unit before the end and at it.
    EXPECT_FALSE(reachable("back_btn"));
    play("wait 1\n press back_btn\n press hit7");
    // The view entered again must show the result without playing the animation, so the way back
    // is open at once.
    EXPECT_EQ(clip("place9.num").frame(), 12);
    EXPECT_TRUE(reachable("back_btn"));
}

TEST_F(Level11, TheSpyglassIsLentForOneVisitAtATime) {
    playUpTo(11, "click zss3");
    EXPECT_FALSE(room().bar().icon(Spyglass).visible());
    // Looking through it and back is still the same visit, but the focus is lost.
    play("expect bar 12 2 9 5\n click zss3\n click zss38\n press back_btn\n expect view zoom40");
    EXPECT_EQ(clip("place3").frame(), 2);
    EXPECT_FALSE(room().bar().icon(Spyglass).visible());
    play("press back_btn\n press hit8");
    // A new visit starts from frame 1 with the spyglass back in the bar.
    EXPECT_EQ(clip("place3").frame(), 1);
    EXPECT_TRUE(room().bar().icon(Spyglass).visible());

    play("select 5\n press hitstobj3\n click zss3\n click zss38");
    // The click on zss38 in the earlier look does not count: two are needed after looking through
    // again.
    EXPECT_FALSE(room().is("open11"));
    play("click zss38\n expect flag open11");
}

TEST_F(Level11, ShutPetalsAndShuttersGuardWhatIsUnderThem) {
    play("level 11\n wait 10\n press hit9");
    for (const char* thing : {"cir.thing11", "cir.thing14", "cir.thing15", "cir.thing16"})
        EXPECT_FALSE(reachable(thing)) << thing;
    play("press back_btn\n press hit10\n click zss7\n wait 10");
    // The tiles are there from the start but must stay out of reach while the shutters are closed.
    for (const std::string& tile : rooms::family("soll6.s", 1, 13)) EXPECT_FALSE(reachable(tile)) << tile;
}

TEST_F(Level11, TheLotusAndAPanelShareTheirCover) {
    playUpTo(11, "wait 400");
    EXPECT_FALSE(reachable("back_btn"));
    play("select 2\n wait 1500");
    // The petals finish opening behind the panel, and the cover stays up for the panel alone.
    EXPECT_EQ(clip("cir.c8").frame(), PetalOpen);
    EXPECT_TRUE(clip("panel_stop_mc").visible());

    // The presses work only if closing the panel lets the cover go.
    play("click close2\n wait 500\n press back_btn\n press hit9\n press thing14");
}

TEST_F(Level11, TheLotusUnfoldsOnceWhenItsLockIsLeftAsItOpens) {
    playUpTo(11, "solve soll3");
    play("solve soll3\n press back_btn\n wait 300\n expect view zoom42");
    // The view was left before the lotus began, yet it is now seen unfolding, with the cover still
    // up.
    EXPECT_LT(clip("cir.c1").frame(), PetalOpen);
    EXPECT_TRUE(clip("panel_stop_mc").visible());
    play("wait 1000");
    EXPECT_EQ(clip("cir.c1").frame(), PetalOpen);
    // One unfolding has ended and the cover is down; a second one started by the return would
    // still hold it.
    EXPECT_FALSE(clip("panel_stop_mc").visible());
}

TEST_F(Level11, ALotusCutShortByTheChestLeavesNoCoverBehind) {
    // The chest is left shut until the lotus is solved.
    std::string route = winningRoute(11);
    const std::size_t chest = route.find("press hit5\n"), hat = route.find("# The key under the hat");
    // Cuts out the stretch from the chest to the hat and stops before soll3. Both pieces are taken
    // from the old text, so the positions found in it still hold.
    route = route.substr(0, chest) + route.substr(hat, route.find("solve soll3\n") - hat);
    // The 19 characters are the line about the bar, which cannot hold without the chest's objects.
    // An empty line takes its place.
    play(route.replace(route.find("expect bar 12 2 9 5"), 19, ""));

    // The chest's result comes right after the lotus's, and takes the player away as the lotus unfolds.
    play(
        "solve soll3\n press back_btn\n press back_btn\n press hit5\n click zss2\n solve soll2\n press "
        "back_btn");
    // The chest moves the player to zoom17 while the lotus is unfolding. Pressing thing2
    // afterwards shows that no cover was left up.
    play("wait 300\n expect flag pv1\n expect view zoom17\n wait 1000\n press thing2");
}

TEST_F(Level11, ABoxSolvedBeforeItsFanIsOpenedYieldsOnlyAfterwards) {
    playUpTo(11, "select 1");
    play(
        "press hit3\n solve soll1\n wait 1000\n select 1\n wait 500\n click zssy1\n click close1\n wait 500");
    // Seeing the clue after the board was solved does not open the box by itself; it has to be
    // solved once more.
    EXPECT_FALSE(room().is("open1"));
    play("solve soll1\n press back_btn\n press hit3\n wait 300\n press thing6\n expect bar 6");
}

// The room's own view draws each board as it is dealt, so no close-up may deal another order, nor the solved
// one.
TEST_F(Level11, EveryTileBoardIsDealtAsTheRoomShowsItAndUnsolved) {
    const std::pair<const char*, const char*> boards[] = {
        {"press hit3", "pulsbox.soll1"},
        {"press hit10\n click zss5", "soll4"},
        {"press hit10\n click zss7", "soll6"},
    };
    for (const auto& [enter, path] : boards) {
        play(std::string("level 11\n wait 10\n") + enter + "\n wait 10");
        stage::Clip& board = clip(path);
        const std::string name(board.className());
        std::vector<int> shown;
        // Tiles are numbered from 1, and the frame of each tells which piece lies there. The pack
        // holds the solved order under the class name and the dealt one under the same name with
        // .start.
        for (std::size_t k = 1; k <= board.pack()->data(name).size(); ++k)
            shown.push_back(board.child("s", int(k)).frame());
        EXPECT_EQ(shown, board.pack()->data(name + ".start")) << path;
        EXPECT_NE(shown, board.pack()->data(name)) << path;
    }
}

TEST_F(Level11, TheMillStartsAgainUntilItHasGoneRoundOnce) {
    playUpTo(11, "click zssh3");
    // Three clicks are too few, and they are not carried over: after the return it takes four in a
    // row before thing13 can be pressed.
    play("click zssh3\n click zssh3\n click zssh3\n press back_btn\n press hit6");
    EXPECT_EQ(clip("place7").frame(), 2);
    play(
        "click zssh3\n click zssh3\n click zssh3\n click zssh3\n press back_btn\n press hit6\n press "
        "thing13");
}

TEST_F(Level11, NoLockOpensBeforeItsClueIsSeen) {
    const std::pair<const char*, const char*> locks[] = {
        {"press hit5\n click zss2\n solve soll2", "open2"},
        {"press hit9\n click zss4\n solve soll3", "open3"},
        {"press hit13\n click zssf3\n click zss8\n solve soll7", "open15"},
    };
    for (const auto& [attempt, flag] : locks) {
        // The level starts anew for each lock, and the wait of 2000 leaves time for a late
        // opening.
        play(std::string("level 11\n wait 10\n") + attempt + "\n wait 2000");
        EXPECT_FALSE(room().is(flag)) << flag;
    }
}

TEST_F(Level11, APaintingWaitsForTheAlbumAndThenYieldsToAPressThatMovesNothing) {
    playUpTo(11, "select 2");
    play("press hit10\n click zss5\n wait 10\n select 14\n press hitstobj4\n solve soll4\n wait 1000");
    // The board is complete, but the album has not been looked at yet.
    EXPECT_FALSE(room().is("open4"));

    const int before = adverts();
    // The tiles already lie right, so the press on s1 moves none of them and still has to set off
    // the result.
    play("select 2\n wait 500\n click zssk1\n click close2\n wait 500\n press s1");
    EXPECT_EQ(adverts(), before + 1);
    play("wait 300\n expect view zoom44");
    EXPECT_EQ(clip("cup1.puz.r1").frame(), 3);
    EXPECT_EQ(clip("cup1").frame(), 1);
    // The album is only looked at, so it must stay in the bar.
    EXPECT_TRUE(room().bar().holds(Album));
}

TEST_F(Level11, TheRaisedBeaterHoldsThePlayerUntilItStrikes) {
    playUpTo(11, "click zss11");
    EXPECT_FALSE(reachable("back_btn"));
    // A second click on zss11 brings the beater down and opens the way back.
    play("click zss11\n press back_btn\n press hit2\n click zss1\n expect view zoom6");
}

}  // namespace
