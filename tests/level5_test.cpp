/*
 * Plays scripted scenes of level 5 and checks the room's clips, bar, flags and views afterwards. A
 * scene starts either from a script that opens the level or from playUpTo, which runs the level's
 * route and stops short of the named step, so a test can repeat that step or do something else
 * instead. Many scenes then leave a view while something in it is still under way and expect the
 * outcome all the same. Time passes only as the scripts say, so the waits inside a script add up.
 */
#include "rooms/level5/level5.h"

#include "tests/play.h"

namespace {

using namespace rooms::level5;

class Level5 : public Play {
protected:
    // The 120 spent here counts towards a delay that is already running, so a wait played after
    // this has to be shorter by that much.
    void back() { play("click back_btn\n wait 120"); }
};

TEST_F(Level5, ABasinThatWasOpenedOnAnEarlierVisitDoesNotJumpBack) {
    playUpTo(5, "select 4");
    back();
    play("press hits5\n select 4\n press wash_mc.hit");
    EXPECT_EQ(clip("wash_mc").frame(), 3);
    play("wait 300\n tap 568 400");
    EXPECT_EQ(clip("wash_mc").frame(), 4);
    EXPECT_FALSE(clip("back_btn").visible());

    play("wait 300");
    back();
    play("press hits5\n press object11\n expect bar 11");
    EXPECT_EQ(clip("wash_mc").frame(), 5);
}

TEST_F(Level5, TheBasinDoesNotTakeTheLidsScrewdriver) {
    play("level 5\n wait 20\n press hit2\n press r_mc");
    back();
    play("press hit6\n press hits6\n solve puz2\n wait 100\n press object2");
    back();
    // The press is made with 2 selected; it must neither spend the tool nor end the selection.
    play("press hit5\n press hits5\n press wash_mc\n select 2\n press wash_mc.hit\n expect bar 2");
    EXPECT_EQ(room().bar().selected(), Screwdriver);
}

TEST_F(Level5, NoLockOpensBeforeItsClueIsSeen) {
    play("level 5\n wait 20");
    for (const char* attempt :
         {"press hit1\n press hits1\n solve puz1", "press hit6\n press hits6\n solve puz2",
          "press hit6\n press hits7\n solve puz3", "press hit3\n press hits2\n solve puz4"}) {
        play(attempt);
        // Each attempt goes two views deep, so it takes two steps back before the next one can
        // press its own first hit.
        back();
        back();
    }
    EXPECT_EQ(adverts(), 0);
    // The flags are read after all four attempts, so one that an earlier lock sets late is caught
    // too.
    for (const char* result : {"ph6", "ph11", "ph14", "ph15"}) EXPECT_FALSE(room().is(result)) << result;
}

TEST_F(Level5, TheCotIsDustedThoughItsViewIsLeft) {
    playUpTo(5, "press dust_mc");
    play("press dust_mc\n wait 100");
    EXPECT_FALSE(clip("back_btn").visible());
    play("press hits9\n wait 500\n expect flag ph10\n expect view s21");
    back();
    EXPECT_EQ(clip("cot").frame(), 5);

    // The cot alone is only half of the clue.
    back();
    play("press hit6\n press hits7\n solve puz3\n wait 500\n expect view s17");
}

TEST_F(Level5, TheOpenTissueBoxLeadsToItsCloseUpFromWhereverItShows) {
    playUpTo(5, "press object6");
    // The first way, wait 0, adds no step: the box is pressed from pg1 itself. The check for pg1
    // in the next round shows that one step back from s15 leads there, even after hit7 or hit10.
    for (const char* way : {"wait 0", "press hit7", "press hit10", "press hit10\n press hits10"}) {
        back();
        play(std::string("expect view pg1\n") + way + "\n press hit_t\n expect view s15");
    }
}

TEST_F(Level5, TheSlideWaitsForTheBoltAndMovesThoughItsViewIsLeft) {
    playUpTo(5, "press hits8");
    play("select 5\n press pre_mc\n wait 300");
    EXPECT_EQ(room().bar().selected(), Crank);

    play("press hits8\n press h_mc\n wait 1000");
    EXPECT_EQ(clip("h_mc").frame(), 5);
    back();
    play("press pre_mc");
    back();
    // The last step back already used 120, so with these 180 the flag is due by 300 after the
    // press on pre_mc.
    play("wait 180\n expect flag ph16\n expect view pg1");
    EXPECT_EQ(clip(Slide).frame(), 3);
    EXPECT_EQ(clip(Cog).frame(), 3);
}

TEST_F(Level5, TheLidOpensFromAfarAndThoughItsViewIsLeft) {
    playUpTo(5, "select 2");
    back();
    play("select 2\n press top_mc.hit\n wait 100\n press hit10\n wait 500\n expect flag ph17");
    play("press hit_k\n press object7\n expect bar 8 9 7");
    back();
    EXPECT_FALSE(clip(Slide + ".b_mc.object7").visible());
}

TEST_F(Level5, TheLidAndItsNeighboursFitAFingerFromAfar) {
    playUpTo(5, "select 2");
    back();
    // Measuring starts only here, so the targets pressed on the route up to this point are not
    // judged.
    route.player().measureTargets();
    play("press hit10\n press top_mc.hit\n press hit_t");
    back();
    play("press top_mc.hit\n press hit7\n select 2\n press top_mc.hit\n wait 600");
    back();
    play("press hit_k\n expect view s14");
    EXPECT_THAT(route.player().tooSmall(), testing::IsEmpty());
}

TEST_F(Level5, KeysTurnedInHasteEndTheLevelOnce) {
    playUpTo(5, "select 7");
    const int before = adverts();
    play("select 9\n press k1\n press k3\n select 8\n press k2\n wait 50\n select 7\n press k1");
    play("click back_btn\n wait 300\n expect view end");
    EXPECT_EQ(adverts(), before + 1);
    play("wait 400\n expect screen escapepage");
    // A single save shows that the ending ran once, however fast the keys followed each other.
    EXPECT_EQ(session().notes().saves.size(), 1);
}

}  // namespace
