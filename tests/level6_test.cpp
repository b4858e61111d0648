/*
 * Drives level 6 by script and by drag, and reads back its flags, frames, views, bar and adverts.
 * Delays are pinned from both sides: a wait that ends just before the due time, a check that
 * nothing has happened, then a wait of the remainder. The puzzles are tried with wrong moves
 * first, to see what a slip costs. The last test swaps a changed plan into the kit before anything
 * is played and lets the dead end search loose on it.
 */
#include "rooms/level6/level6.h"

#include "rooms/framework/steps.h"
#include "tests/play.h"
#include "tools/replay/dead_ends.h"

namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

class Level6 : public Play {
protected:
    /// Drags across a puzzle, through points of its own coordinates.
    void dragOn(std::string_view inPuzzle, std::vector<stage::Point> points) {
        // The clip named is the piece to be dragged, but its parent's transform is applied, so the
        // points are places on the puzzle and not offsets from the piece. The vector is taken by
        // value, so it can be rewritten in place.
        for (stage::Point& p : points) p = clip(inPuzzle).parent()->toStage()(p);
        route.player().drag(points);
    }
};

TEST_F(Level6, TheLampLightsWithoutACoverIfItsViewIsLeftAfterTheSecondFuse) {
    playUpTo(6, "press hitstobj7");
    const int before = adverts();
    play("press hitstobj7\n press back_btn\n wait 399");
    EXPECT_FALSE(room().is("open17"));
    play("wait 1\n expect flag open17");
    EXPECT_EQ(clip("lamp").frame(), 3);
    EXPECT_FALSE(clip("stop_mc").visible());
    EXPECT_EQ(adverts(), before + 1);
    play("wait 1000\n expect view bg1");
}

TEST_F(Level6, TheGemBoardsStepLeavesItsNamesakeAlone) {
    playUpTo(6, "press hitstobj21");
    play("press hitstobj21\n press back_btn\n press hit3\n wait 400");
    EXPECT_EQ(clip("keys").frame(), 4);
    play("press back_btn\n press hit10\n press thing8\n expect bar 8");
}

TEST_F(Level6, GemsFitOnlyAsAWholeSetAndOnlyAnEmptySocket) {
    play(
        "level 6\n wait 10\n press hit8\n press keya3\n press keya4\n press back_btn\n press hit10\n"
        "select 5\n press hitstobj8");
    EXPECT_FALSE(room().is("use8"));
    // Unlike a flag that merely stays unset, this shows the press did something: it ended the
    // selection.
    EXPECT_EQ(room().bar().selected(), 0);

    playUpTo(6, "press hitstobj9");
    play("press hitstobj8");
    EXPECT_EQ(clip("storagedevice.stobj5.txt1").text(), "3");
}

TEST_F(Level6, ALockWantsItsClueSeenAndTakesNoPressOnceSolved) {
    playUpTo(6, "select 10");
    play(
        "press back_btn\n press aw\n press hit17\n press bc\n solve numpuz\n wait 1000\n expect view zoom19");
    // Seeing the clue afterwards does not open the lock on the answer entered before. It has to be
    // solved again, as the next script does.
    play("select 10\n wait 500\n press bb\n click close2\n wait 1000\n expect view zoom19");

    const int before = adverts();
    play("solve numpuz\n press g1\n wait 299\n expect view zoom19");
    // The press on g1 comes after the solution, so the piece must still show the first number of
    // that solution.
    EXPECT_EQ(clip("numpuz.g1").frame(), room().clip().pack()->data("numpuz").front());
    play("wait 1\n expect view zoom18\n expect bar 17 14");
    EXPECT_EQ(adverts(), before + 1);
}

TEST_F(Level6, ALocksMoveToTheViewAlreadyShownOpensTheThingThere) {
    playUpTo(6, "solve keypuz");
    // The view of the lock is left and hit3 pressed before the 300 are over, so the move falls due
    // when its target is already on screen.
    play("solve keypuz\n press back_btn\n press hit3\n wait 300\n press thing4\n expect bar 4");
}

TEST_F(Level6, AClueSpentWhileItsPanelIsOpenDoesNotComeBack) {
    playUpTo(6, "solve numpuz");
    // The panel of 10 is open while the solved lock spends the clue; closing it must not put the
    // icon back.
    play("solve numpuz\n select 10\n wait 500\n click close2\n expect bar 17 14");
    EXPECT_FALSE(room().bar().icon(10).visible());
}

TEST_F(Level6, ASlipOnTheRoundelLosesThePairsFound) {
    playUpTo(6, "solve matchpuz");
    // The first slip joins pieces that do not match, the second takes two from the same side.
    // Either must cost the pair s1 and ss1 found before.
    for (const char* slip : {"press s2\n press ss3", "press s2\n press s3"}) {
        play(std::string("wait 0\n press s1\n press ss1\n") + slip + "\n wait 400");
        EXPECT_EQ(clip("circle.matchpuz.s1").frame(), 1);
    }
    // These are three pairs, one of them taken in reverse order. The flag waits for the fourth, s1
    // and ss1, because the slip made the earlier find void.
    play("press s2\n press ss2\n press ss3\n press s3\n press s4\n press ss4");
    EXPECT_FALSE(room().is("open3"));
    play("press s1\n press ss1\n expect flag open3");
}

TEST_F(Level6, TheMazeTakesNoShortCutAndNoBrushWithAHedge) {
    playUpTo(6, "solve linepuz");
    const stage::Point home = clip("linepuz.ball").position();
    dragOn("linepuz.ball", {{0, 0}, {340, 0}});
    play("wait 1000\n expect view zoom38");
    // This path ends at (340, 0) like the straight one, but goes round. At x -170 it strays to y
    // 110, away from the 170 it otherwise keeps along that side, and the ball must go home and its
    // line vanish.
    dragOn("linepuz.ball",
           {{0, 0}, {0, -170}, {-340, -170}, {-340, 170}, {-170, 110}, {170, 170}, {170, 0}, {340, 0}});
    play("wait 1000\n expect view zoom38");
    EXPECT_EQ(clip("linepuz.ball").position(), home);
    EXPECT_FALSE(clip("linepuz.mc").line());
}

TEST_F(Level6, AnObstacleOnTheBoxPutsOutThePairsJoinedBefore) {
    playUpTo(6, "solve collinesol");
    dragOn("panel4.box.ball", {{-324, -162}, {-324, -54}});
    EXPECT_FALSE(clip("panel4.box.a1").glow());
    // This drag shifts a piece by only 22, where the other two cover 108, and a1 lights up. The
    // next drag must put it out again, so a glow stands only while the obstacles allow it.
    dragOn("panel4.box.ball", {{-108, -162}, {-130, -162}});
    EXPECT_TRUE(clip("panel4.box.a1").glow());
    dragOn("panel4.box.ball", {{0, -162}, {0, -54}});
    EXPECT_FALSE(clip("panel4.box.a1").glow());
}

TEST_F(Level6, TheClockLocksARightDialAndResetsAWrongOne) {
    playUpTo(6, "solve clock");
    // A needle sweeps for 3.5 s, at 14 frames a second.
    play("press clock.a1\n press clock.a2\n wait 3400");
    // At 3400 the sweep is still running and at 3600 it is over, so the flag must come with its
    // end and not with the press.
    EXPECT_FALSE(room().is("pan2"));
    play("wait 200\n expect flag pan2");
    EXPECT_EQ(clip("clock.a1").frame(), 1);

    play("press back_btn\n press hit14\n press locker.bv\n press clock.a2");
    // The right dial takes no further press: a2 stays at 2 and its needle stands still, while that
    // of the reset dial runs.
    EXPECT_EQ(clip("clock.a2").frame(), 2);
    EXPECT_FALSE(clip("clock.g2.needle2").playing());
    EXPECT_TRUE(clip("clock.g1.needle1").playing());
}

TEST_F(Level6, TheDeadEndSearchFindsALampThatForgetsItsFuses) {
    kit.rooms["level6"] = rooms::roomClass([] {
        rooms::Plan plan = rooms::level6::plan();
        // Every use whose first object is the first fuse gets another follow-up: once use6 and
        // use7 are both set, bottom is told to show frame 3 after 400 ms. The other uses stay as
        // they are.
        for (rooms::Use& use : plan.uses) {
            if (use.objects.front() != rooms::level6::FirstFuse) continue;
            use.then =
                rooms::when(rooms::all({"use6", "use7"}), rooms::afterOn("bottom", 400ms, rooms::show(3)));
        }
        return plan;
    });
    std::optional<std::string> found;
    // What the search meets depends on its seed, so up to 20 are tried, ending with the first
    // find. The assertion below must stop the test if there is none, since the result is
    // dereferenced after it.
    for (unsigned seed = 1; seed <= 20 && !found; ++seed) found = replay::findDeadEnd(kit, 6, seed);
    ASSERT_TRUE(found);
    EXPECT_THAT(*found, HasSubstr("cannot be finished"));

    // The finding is itself a script. The text is joined on without a line break, so the finding
    // has to end its own last line.
    play(*found + "expect flag use6\n expect flag use7");
    EXPECT_FALSE(room().is("open17"));
}

}  // namespace
