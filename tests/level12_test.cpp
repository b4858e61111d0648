/*
 * Drives the room of level 12 through scripted play and checks what its clips, flags, object bar
 * and advert count show afterwards. A test brings the route to just before a named step with
 * playUpTo, then sends its own steps through play, which takes one command per line. The waits
 * between commands belong to what is tested: many cases leave a view or come back while something
 * is still moving. State that the script commands do not cover is read straight from the clips
 * between two play calls.
 */
#include "rooms/level12/level12.h"

#include <set>

#include "tests/play.h"

namespace {

class Level12 : public Play {
protected:
    /// The number of the shy's lamp that is lit, or 0.
    int litLamp() {
        // Frame 2 marks a lit lamp. The search stops at the lowest one, so a result of 1 does not
        // prove that lamps 2 and 3 are dark.
        for (int lamp = 1; lamp <= 3; ++lamp) {
            if (clip("puzzle").child("p", lamp).frame() == 2) return lamp;
        }
        return 0;
    }

    /// Presses the first pegs of a field of the toy coaster, in their order.
    void pressPegs(const std::string& field, std::size_t count) {
        // The order is read from the room's own data, so new puzzle data needs no change here.
        // order.at throws if count exceeds the pegs listed, so a wrong count ends the test and
        // cannot read past the list.
        const std::vector<int>& order = room().clip().pack()->data("sollu4." + field);
        for (std::size_t i = 0; i < count; ++i) play("press objj1." + rooms::numbered(field, order.at(i)));
    }
};

// The route would use object 7 first; here 8 goes in before it. The bar then reads 1 7, so only 8
// was spent, and no advert has been counted. The advert comes with the second part, which empties
// the bar down to 1.
TEST_F(Level12, TheShyStartsWithItsSecondPartAndEachPartIsSpentOnce) {
    playUpTo(12, "select 7");
    play("select 8\n press hitstobj1\n expect bar 1 7\n press back_btn\n press hit2\n wait 700");
    EXPECT_EQ(litLamp(), 1);
    EXPECT_EQ(adverts(), 0);
    play("select 7\n press hitstobj1\n expect bar 1\n wait 600");
    EXPECT_EQ(litLamp(), 2);
    EXPECT_EQ(adverts(), 1);
}

TEST_F(Level12, OnlyAThrowAtTheLitTargetWinsAndTheLampsRestWhileTheShyIsOutOfSight) {
    playUpTo(12, "solve puzzle");
    play("wait 450");
    // The same target s1 is thrown at while lamp 1 and then lamp 3 is lit, and neither throw may
    // set open6. The assertion ends the test if the lamps have drifted from these waits, because
    // the later steps rely on the same timing. Frame 1 after 1500 shows that the target is ready
    // for the next throw.
    for (const int lamp : {1, 3}) {
        ASSERT_EQ(litLamp(), lamp);
        play("press puzzle.s1\n wait 1500");
        EXPECT_FALSE(room().is("open6"));
        EXPECT_EQ(clip("puzzle.s1").frame(), 1);
    }
    ASSERT_EQ(litLamp(), 2);
    // Of the 700 that pass here, 400 are spent outside the view and must not move the lamps on.
    // Only the 300 after hit2 count, which is why lamp 3 is expected next.
    play("press back_btn\n wait 400\n press hit2\n wait 300");
    EXPECT_EQ(litLamp(), 3);

    play("wait 750\n press puzzle.s1\n wait 1300\n expect flag open6");
    EXPECT_EQ(litLamp(), 2);
    play("press back_btn\n press hit2\n wait 700\n press thing6");
    EXPECT_EQ(litLamp(), 0);
}

TEST_F(Level12, AThrowCutShortByTheTrunkLeavesNoCoverBehind) {
    playUpTo(12, "solve puzzle");
    play(
        "press back_btn\n select 1\n wait 500\n click zssk1\n click close1\n wait 500\n press hit9\n click "
        "zss3");
    // The throw starts just after the trunk is solved, so the change to zoom43 falls into it.
    // Taking thing3 afterwards shows that no cover was left lying over the new view.
    play("solve sollu2\n press back_btn\n press back_btn\n wait 20\n press hit2\n press puzzle.s1");
    play("wait 1000\n expect view zoom43\n press thing3\n expect bar 3");
}

TEST_F(Level12, TheStrongmanKeepsHisWeightsAndLeavesAnOpenPanelItsCover) {
    playUpTo(12, "select 4");
    play("press back_btn\n wait 10\n press hit6");
    EXPECT_EQ(clip("place5").frame(), 2);
    play("select 4\n press hitstobj5\n expect flag use6\n select 1\n wait 500\n click close1");
    EXPECT_TRUE(clip("panel_stop_mc").visible());
    // The panel is open again while the strongman finishes his move to frame 7. The end of that
    // move must leave panel_stop_mc up, since the open panel still needs it.
    play("select 1\n wait 700");
    EXPECT_EQ(clip("place5").frame(), 7);
    EXPECT_TRUE(clip("panel_stop_mc").visible());
    play("click close1\n wait 500\n press thing2");
}

TEST_F(Level12, TheTilesWaitBehindTheBlindUntilThePosterHasBeenSeen) {
    playUpTo(12, "select 2");
    play("press hit7\n click zss2\n wait 10");
    EXPECT_TRUE(clip("blind").visible());
    // With the blind down the solver cannot get at the tiles, so the step itself has to fail. Once
    // object 2 has been looked at through zssk1, the same step succeeds.
    EXPECT_THROW(play("solve sollu1"), std::exception);
    play("select 2\n wait 500\n click zssk1\n click close2\n wait 500\n press back_btn\n click zss2");
    play("solve sollu1\n press back_btn\n press back_btn\n wait 900\n press thing11\n expect bar 1 11");
}

TEST_F(Level12, TheShutterRisesOnceWhenItsTilesAreLeftAsTheyWin) {
    playUpTo(12, "solve sollu1");
    // The view is left at once, before the win has played out, so the shutter's move has to go on
    // without it. Frame 2 of the box and thing11 within reach show that it did.
    play("solve sollu1\n press back_btn\n wait 300\n expect view zoom32");
    EXPECT_EQ(clip("box").frame(), 2);
    play("wait 600\n press thing11");
}

TEST_F(Level12, TheTilesAreDealtBeforeTheirCloseUpIsFirstShown) {
    playUpTo(12, "click zss2");
    play("click zss2");
    // A set drops duplicates: tiles still sharing one starting frame would give a size of 1, while
    // a full deal gives 15.
    std::set<int> pictures;
    for (int tile = 1; tile <= 15; ++tile) pictures.insert(clip("sollu1").child("s", tile).frame());
    EXPECT_EQ(pictures.size(), 15u);
}

TEST_F(Level12, TilesDealtInTheirPlacesWinAtTheFirstPress) {
    playUpTo(12, "solve sollu1");
    // Each tile n is put at frame n, the solved picture, behind the puzzle's back. The unchanged
    // view after 400 shows that the win is not noticed by itself; a press on a tile makes the
    // puzzle look.
    for (int tile = 1; tile <= 15; ++tile) clip("sollu1").child("s", tile).show(tile);
    play("wait 400\n expect view zoom40\n press sollu1.s7\n wait 300\n expect view zoom32\n expect bar 1");
}

TEST_F(Level12, TheOrganAndTheTrunkStayShutUntilTheirCluesHaveBeenSeen) {
    const auto dialIn = [this](const std::string& lock) {
        int dial = 0;
        for (const int frame : room().clip().pack()->data(lock)) {
            const std::string press = "press " + lock + rooms::numbered(".s", ++dial);
            // Counts from 1 because a dial starts at frame 1: a target of 3 takes two presses, a
            // target of 1 none. The dials must therefore be untouched when dialIn is called.
            for (int turn = 1; turn < frame; ++turn) play(press);
        }
        // Gives the lock time to react; without it, a flag that is still unset would prove
        // nothing.
        play("wait 400");
    };
    playUpTo(12, "press hit1");
    play("press hit4\n wait 10");
    dialIn("sollu3");
    EXPECT_FALSE(room().is("open10"));
    play("press back_btn\n press hit9\n click zss3\n wait 100");
    dialIn("sollu2");
    EXPECT_FALSE(room().is("pv2"));
}

TEST_F(Level12, TheCoastersFieldsOpenInTurnAndOutlastThePanel) {
    playUpTo(12, "solve sollu4");
    play("wait 10");
    pressPegs("p", 9);
    EXPECT_EQ(clip("panel3.objj.objj1.c2").frame(), 1);
    pressPegs("r", 20);
    // The panel stays shut for 5000 before it is opened again, so c2 at frame 2 shows that the
    // progress was kept and not dealt afresh.
    play("click close3\n wait 5000\n select 3\n wait 500");
    EXPECT_EQ(clip("panel3.objj.objj1.c2").frame(), 2);

    play("solve sollu4\n wait 2400\n press thing12\n press thing14\n click close3\n expect bar 3 12 14");
}

TEST_F(Level12, ADuckNeedsAnEmptyHollowAndItsOwnButton) {
    playUpTo(12, "select 13");
    // Object 12 is tried at p1 with button r2, then moved to p3, and is still in the bar. Only r3,
    // the button with the number of its hollow, spends it. Object 13 then finds p3 taken and
    // stays, whichever button follows.
    play("select 12\n press p1\n press r2\n press p3\n expect bar 12 13 14\n press r3\n expect bar 13 14");
    play("select 13\n press p3\n press r3\n expect bar 13 14");
    play("press r1\n press back_btn\n press hit10\n press p1\n expect bar 13 14");
    EXPECT_EQ(clip("stall.p3").frame(), 2);
}

TEST_F(Level12, TheKeyIsOutOfReachUntilTheShotHasBeenSeen) {
    playUpTo(12, "press hit1");
    play("press hit11");
    EXPECT_FALSE(route.player().reach(clip("thing16")));

    playUpTo(12, "click zss361");
    // After 599 the clip shows frame 3 but thing16 cannot be reached yet. Leaving and coming back
    // must make it available although the first viewing was broken off.
    play("click zss361\n press hit11\n wait 599");
    EXPECT_EQ(clip("place9").frame(), 3);
    EXPECT_FALSE(route.player().reach(clip("thing16")));
    play("press back_btn\n press hit11\n press thing16");
}

TEST_F(Level12, TheOpenedGateAsksForAnAdvertAtEachVisitAndHoldsThePlayerOnceUnlocked) {
    playUpTo(12, "select 16");
    // The route may have shown adverts already, so only the difference counts.
    const int before = adverts();
    play("press back_btn\n press hit12\n select 16\n press hitstobj10");
    EXPECT_EQ(adverts(), before + 1);
    EXPECT_FALSE(clip("back_btn").visible());
    EXPECT_THROW(play("click options"), std::runtime_error);
}

}  // namespace
