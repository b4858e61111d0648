/*
 * Plays level 9 and checks its lamps, locks, clock, bell box and final door. Scripts do most of
 * the work, but the letter clock and the bell box are also reached through their puzzle classes,
 * which give the pieces and patterns needed to turn keys and compare frames. The recurring
 * question is what outlasts a visit: cogs, lamps and opened locks do, a half finished word order
 * does not. Where a delay and an open panel overlap, the tests check that neither undoes the cover
 * of the other.
 */
#include "rooms/level9/level9.h"

#include "rooms/framework/puzzles/socket_fill.h"
#include "rooms/framework/puzzles/staged_pattern.h"
#include "tests/play.h"
#include "tools/replay/solvers/solvers.h"

namespace {

class Level9 : public Play {
protected:
    /// Turns the letter clock's keys to one of its words, counted from 0.
    void spell(int word) {
        // The clock must be in the present view, because the cast result is dereferenced
        // unchecked. Keys are numbered from 1 and a pattern from 0, so s1 is turned to entry 0 of
        // the word.
        const auto& grid = *clip("place8.puzz6").as<rooms::StagedPattern>();
        for (const stage::Clip* key : grid.pieces("s"))
            replay::turnTo(route.player(), *key, *key, grid.pattern(word).at(key->number() - 1));
    }
};

TEST_F(Level9, EachLampBrightensTheRoomAndTheLastOpensItUpAsItsLightComesOn) {
    playUpTo(9, "click li2.zs7");
    // 0.8 has no exact floating point form, so it is compared with a tolerance; the 1 below is
    // exact.
    EXPECT_NEAR(clip("black").alpha(), 0.8, 1e-6);
    // Turning away and back shows the room as it is set up on return: li1 is lit, while hit3 stays
    // hidden until all lamps are on.
    play("click next1\n click next2");
    EXPECT_EQ(clip("li1").frame(), 3);
    EXPECT_EQ(clip("black").alpha(), 1);
    EXPECT_FALSE(clip("hit3").visible());

    // Switched in a hurry, each lamp's fade cuts the last one short; the room opens when the last has ended.
    play("click li2.zs7\n click li3.zs7\n click li4.zs7\n wait 400");
    EXPECT_FALSE(clip("hit3").visible());
    play("wait 100");
    EXPECT_FALSE(clip("black").visible());
    play("press hit14\n expect view zoom28\n press back_btn\n press hit3\n expect view zoom6");
}

TEST_F(Level9, ThePennyMachineDealsItsEnvelopeThoughItsViewIsLeft) {
    playUpTo(9, "press hitstobj6");
    play(
        "press hitstobj6\n press back_btn\n wait 300\n expect view bg1\n press hit5\n press thing1\n expect "
        "bar 1");
}

TEST_F(Level9, ALockWantsItsCardReadAndOpensThoughItsViewIsLeft) {
    playUpTo(9, "select 1");
    // The solution is entered before the card has been read, so even after 1000 the view must not
    // have changed.
    play("press hit6\n click zss4\n solve puzz1\n wait 1000\n expect view zoom15");
    play("select 1\n wait 500\n click zs3\n click close1\n wait 500");
    // With the card read the same solution works, and the view is left at once, so the lock has to
    // open during the 300 spent in zoom14.
    play("solve puzz1\n press back_btn\n wait 300\n expect view zoom14\n press thing12\n expect bar 15");
}

TEST_F(Level9, TheWeightLocksAreSolvedApart) {
    playUpTo(9, "press hit12");
    play("press hit8\n expect view zoom30\n press back_btn\n expect view bg1");
    play("click next1\n click zss2\n click zss6\n solve puzz3\n wait 1000\n expect view zoom42");
    // This flag belongs to the other weight lock, puzz7, as the next test shows; solving puzz3
    // must not set it.
    EXPECT_FALSE(room().is("open26"));
}

TEST_F(Level9, TheBlindsLockKeepsItsWeightsWhereTheyOpenedIt) {
    playUpTo(9, "solve puzz7");
    play("solve puzz7\n wait 300\n press back_btn\n press hit12\n expect flag open26");
    const std::vector<int>& weights = room().clip().pack()->data("puzz7");
    for (int n = 1; n <= 4; ++n) {
        // The pack lists the weights from 0 and the clips count from 1, so l1 is compared with
        // entry 0. Once the lock is open its s pieces no longer take a press.
        EXPECT_EQ(clip(rooms::numbered("puzz7.l", n)).frame(), weights.at(n - 1));
        EXPECT_FALSE(replay::isControl(clip(rooms::numbered("puzz7.s", n))));
    }
}

TEST_F(Level9, TheCaseStaysInTheBarUntilItsHandsAreTaken) {
    playUpTo(9, "press thing10");
    // Closing the panel with the hands still inside keeps 3 in the bar. Once thing10 is taken,
    // closing it replaces 3 by 10.
    play("click close3\n wait 500\n expect bar 9 8 3");
    play("select 3\n wait 500\n press thing10\n click close3\n expect bar 9 8 10");
}

TEST_F(Level9, TheMovementKeepsItsCogsBetweenVisits) {
    playUpTo(9, "press hitstobj11");
    // Each cog needs its own select. Two cogs bring the movement to frame 3, and the third, placed
    // on a later visit, brings place11 to 4, so the count goes on where it stopped.
    play("press hitstobj11\n select 15\n press hitstobj11\n press back_btn");
    EXPECT_EQ(clip("movement").frame(), 3);
    play("press hit12\n select 15\n press hitstobj11");
    EXPECT_EQ(clip("place11").frame(), 4);
    EXPECT_EQ(clip("storagedevice.stobj15.txt1").text(), "1");
}

TEST_F(Level9, TheSafeHoldsThePlayerUntilItIsOpenAndLeavesAnOpenPanelItsCover) {
    // The green cupboard needs no cogs, so the envelope can still be in the bar.
    playUpTo(9, "select 1");
    play(
        "press hit14\n press back_btn\n press hit12\n solve puzz7\n wait 300\n press back_btn\n click next1\n"
        "click zss2\n click zss6\n solve puzz3\n wait 300\n press thing7\n press back_btn\n select 7\n"
        "press hitstobj17");
    EXPECT_FALSE(clip("next2").visible());
    // The safe finishes its run while the panel of 1 is open. It must reach frame 5 without
    // lowering the cover that the panel still needs.
    play("click zs25\n select 1\n wait 600");
    EXPECT_EQ(clip("place17").frame(), 5);
    EXPECT_TRUE(clip("panel_stop_mc").visible());
    play("click close1\n wait 500\n click next2\n expect view bg1");
}

TEST_F(Level9, AHollowTakesABellOnlyRightAfterItsButton) {
    playUpTo(9, "solve puzz4");
    // The misses are a bell with no button pressed, a try at the right hollow after a wrong one
    // ended the wait, the hollow that is filled from the start, and an item that is no bell. None
    // may cost anything from the bar or end the selection.
    for (const std::string miss : {"select 12\n press ss3", "press s1\n press ss3\n press ss1",
                                   "press s2\n press ss2", "select 8\n press s1\n press ss1"}) {
        play(miss + "\n expect bar 9 8 12 13");
        EXPECT_NE(room().bar().selected(), 0) << miss;
        EXPECT_FALSE(clip("box.puz.w1").glow()) << miss;
    }
    play("press back_btn\n click zss51\n wait 100\n press s2");
    // w2 is already filled, so its button leaves it at frame 2 and starts no glow, while s3 still
    // makes its empty hollow wait.
    EXPECT_EQ(clip("box.puz.w2").frame(), 2);
    EXPECT_FALSE(clip("box.puz.w2").glow());
    play("press s3");
    EXPECT_TRUE(clip("box.puz.w3").glow());
}

TEST_F(Level9, TheHollowThatWaitsShowsItUntilTheChoiceEnds) {
    using testing::ElementsAre;
    playUpTo(9, "solve puzz4");
    const auto& board = clip("box.puz").code<rooms::SocketFill>();
    const auto frames = [&](std::string_view prefix) {
        std::vector<int> shown;
        for (const stage::Clip* piece : board.pieces(prefix)) shown.push_back(piece->frame());
        return shown;
    };
    play("press s1");
    // For the hollows, 1 is empty, 2 filled and 3 waiting for a bell; for the buttons, 2 is the
    // one pressed. Here w1 waits, w2 is filled from the start and w3 is empty.
    EXPECT_THAT(frames("w"), ElementsAre(3, 2, 1));
    EXPECT_THAT(frames("s"), ElementsAre(2, 1, 1));
    EXPECT_TRUE(clip("box.puz.w1").glow());

    // Another button, a wrong hollow, and a bell that fits each end the wait.
    play("press s3");
    EXPECT_THAT(frames("w"), ElementsAre(1, 2, 3));
    EXPECT_THAT(frames("s"), ElementsAre(1, 1, 2));
    play("select 12\n press ss1");
    EXPECT_THAT(frames("w"), ElementsAre(1, 2, 1));
    EXPECT_THAT(frames("s"), ElementsAre(1, 1, 1));
    EXPECT_FALSE(clip("box.puz.w3").glow());
    // No new select is needed: the wrong hollow ended the wait but left 12 chosen, and now the
    // bell goes in and leaves the bar.
    play("press s1\n press ss1\n expect bar 9 8 13");
    EXPECT_THAT(frames("w"), ElementsAre(2, 2, 1));
    EXPECT_THAT(frames("s"), ElementsAre(1, 1, 1));
}

TEST_F(Level9, TheWordsCountOnlyInOrderAndWithinOneVisit) {
    playUpTo(9, "solve puzz6");
    play("wait 100");
    // The second word comes first and must not count, though it is spelled correctly.
    spell(1);
    EXPECT_FALSE(room().is("open22"));
    spell(0);
    play("expect flag open21\n press s1\n press s2\n wait 300");
    EXPECT_EQ(clip("place8.puzz6.s1").frame(), 1);
    EXPECT_EQ(clip("place8.puzz6.s2").frame(), 2);

    play("press back_btn\n press hit9\n wait 100");
    // Leaving the clock forgets the first word, so the solution has to enter both again within
    // this visit.
    EXPECT_FALSE(room().is("open21"));
    play("solve puzz6\n press back_btn\n wait 300\n press hit9\n press thing2");
}

TEST_F(Level9, TheOpenDoorKeepsTheCoverUpAndEndsTheLevelOnce) {
    playUpTo(9, "click zs5");
    play("click zs5\n wait 310\n expect view bg1");
    EXPECT_TRUE(clip("stop_mc").visible());
    // At 310 + 989 = 1299 the room has not ended yet. At 2199 the session is still in it, and the
    // screen changes at 2200.
    play("wait 989");
    EXPECT_FALSE(room().ended());
    play("wait 900");
    EXPECT_TRUE(session().inRoom());
    play("wait 1\n expect screen escapepage");
    EXPECT_EQ(session().notes().saves.size(), 1u);
}

}  // namespace
