/*
 * Plays level 8 and checks which view and view buttons show, which flags are set and what the bar
 * holds. Most tests break into a delayed change by leaving its view, pressing something else or
 * moving the room from outside, and expect the change to be complete afterwards. The timing tests
 * count from the press that starts a change, adding up the waits of successive scripts. The two
 * endings also check that the level is saved exactly once.
 */
#include "rooms/level8/level8.h"

#include "tests/play.h"

namespace {

using namespace rooms::level8;

class Level8 : public Play {
protected:
    /// The view, and those of the three view buttons that show in it.
    std::string viewAndButtons() {
        std::string seen(room().view());
        // The loop variable has to be a string and not a plain character pointer: adding ' ' to a
        // pointer would move it by 32 characters instead of joining text. The fixed order of the
        // buttons makes the result comparable as one string.
        for (const std::string button : {"prevbtn", "nextbtn", "backbtn"})
            seen += clip(button).visible() ? ' ' + button : "";
        return seen;
    }
};

TEST_F(Level8, EachViewShowsOnlyTheButtonsThatLeadSomewhere) {
    play("level 8\n wait 100");
    EXPECT_TRUE(clip("stop_panel").visible());
    // The room starts under its cover and is ready at 100 + 150 = 250, which is why other scripts
    // here open the level with a wait of 250.
    play("wait 150");
    EXPECT_EQ(viewAndButtons(), "bg1 nextbtn");
    // The rows form one continuous walk. Each starts in the view where the row before it ended, so
    // they cannot be reordered or dropped one by one.
    for (const auto& [step, seen] : {std::pair{"press nextbtn", "bg2 prevbtn nextbtn"},
                                     {"press bg2hit8", "z6 backbtn"},
                                     {"click backbtn\n press nextbtn", "bg3 prevbtn"},
                                     {"press bg3hit3\n press bag_hit\n click backbtn", "z16 backbtn"},
                                     {"click backbtn\n press prevbtn\n press prevbtn", "bg1 nextbtn"}}) {
        play(step);
        EXPECT_EQ(viewAndButtons(), seen);
    }
}

TEST_F(Level8, AUseComesAboutIfItsViewIsLeftAtOnce) {
    const struct {
        std::string target, flag, onWall;
    } cases[] = {{"pillow_hit", "d16", "pillow_mc"},
                 {"window_hit", "d19", "wind_mc"},
                 {"dust_hit", "d17", "dust_mc"},
                 {"star_hit", "d31", "box_mc"}};
    for (const auto& [target, flag, onWall] : cases) {
        // Each case plays the route anew, so what one use changes does not reach the next.
        playUpTo(8, "press " + target);
        play("press " + target + "\n click backbtn\n wait 100\n expect flag " + flag);
        EXPECT_EQ(clip(onWall).frame(), 3) << onWall;
    }
}

TEST_F(Level8, TheMatFoldsBackIfItsViewIsLeftAtEitherStep) {
    // The two waits leave the view at different steps of the folding. Both must end at frame 4
    // with stobj20 within reach.
    for (const std::string wait : {"wait 50", "wait 150"}) {
        playUpTo(8, "press mat1_hit");
        play("press mat1_hit\n" + wait + "\n click backbtn\n wait 100");
        EXPECT_EQ(clip("mat_mc").frame(), 4) << wait;
        play("press bg3hit7\n press stobj20");
    }
}

TEST_F(Level8, AStarNeedsTheOpenWindowAndAMissPutsOutOnlyTheGlow) {
    play(
        "level 8\n wait 250\n press nextbtn\n press nextbtn\n press bg3hit6\n press drw_hit\n press stobj12\n"
        "select 12\n wait 500\n press ho1_mc\n press stobj13\n press close6\n wait 500\n click backbtn\n"
        "press prevbtn\n press bg2hit6\n select 13\n press star3\n expect bar 13");
    EXPECT_FALSE(room().bar().icon(SixPointStar).glow());

    playUpTo(8, "press star2");
    // The miss on star3 ends the glow but not the choice, so star2 takes the star without another
    // select.
    play("press star3\n press star2\n expect flag d27");
}

TEST_F(Level8, ASecondPressOnCloseBringsNoSpentIconBack) {
    playUpTo(8, "press close2");
    // The first press already closes the panel and spends the tin; the second must find nothing
    // left to put back.
    play("press close2\n press close2\n expect bar 7");
    EXPECT_FALSE(room().bar().icon(BiscuitTin).visible());
}

TEST_F(Level8, APanelCoversTheRoomButNotTheOptions) {
    playUpTo(8, "press close2");
    EXPECT_TRUE(clip("stop_panel").visible());
    EXPECT_FALSE(session().main().clip().child("ophide").visible());
}

TEST_F(Level8, ALockWithoutItsClueOnlyAsksForAnAdvertisement) {
    play("level 8\n wait 250\n press nextbtn\n press nextbtn\n press bg3hit3\n press bag_hit");
    const int before = adverts();
    play("solve pu1\n wait 100\n solve pu1\n wait 100\n expect view z26");
    // Each failed attempt costs one advert, so two of them add two while the lock stays shut.
    EXPECT_EQ(adverts(), before + 2);
    EXPECT_FALSE(room().is("d5"));
}

TEST_F(Level8, ASolvedLockOpensWhateverIsPressedNext) {
    // After the third way the player has gone back twice, yet stobj14 must be in reach 100 later:
    // the lock's own move to its view wins over the steps back.
    for (const std::string next : {"press n1", "click backbtn", "click backbtn\n click backbtn"}) {
        playUpTo(8, "solve pu1");
        play("solve pu1\n" + next + "\n wait 100\n press stobj14\n click backbtn\n expect view bg3");
    }
}

TEST_F(Level8, TheHeaterKeepsEachStageAndHoldsBackWhileItHeats) {
    playUpTo(8, "press wir_hit");
    // Leaves the heater and returns between the stages, so each press relies on what the last one
    // left behind.
    const std::string again = "\n click backbtn\n press hit10\n";
    play("press wir_hit" + again + "press wir2_hit4" + again + "select 14\n press wir2_hit\n wait 499");
    // At 499 no button shows, so the player cannot leave; 1 later the back button takes the click
    // that starts the next script.
    EXPECT_EQ(viewAndButtons(), "z28");
    play("wait 1" + again + "press wir3_hit" + again + "press wir3_hit5" + again + "press stobj16" + again);
    EXPECT_FALSE(clip("heat_mc.heat1_mc.stobj16").visible());
}

TEST_F(Level8, TheHeaterBoilsThoughItsViewIsTakenAway) {
    // All three waits fall within the 500 for which the heater holds the player.
    for (const std::string wait : {"wait 50", "wait 250", "wait 450"}) {
        playUpTo(8, "press wir2_hit");
        play("press wir2_hit\n" + wait);
        room().goTo("z5");  // As the globe's lock does when it opens.
        // In the first round only 50 + 100 = 150 have passed, so the flag must not depend on the
        // full heating time in view.
        play("wait 100\n expect flag d32");
        EXPECT_EQ(viewAndButtons(), "z5 backbtn");
        play("click backbtn\n press prevbtn\n press prevbtn\n press hit10");
        play("press wir3_hit\n press wir3_hit5\n press stobj16");
    }
}

TEST_F(Level8, TheDoorOpensOnceThoughItsViewIsRebuiltMeanwhile) {
    // The star board's delay is still running when the key turns, and makes the door's view anew.
    playUpTo(8, "press star5");
    play("press star5\n click backbtn\n press bg2hit6\n press stobj27\n click backbtn\n press prevbtn");
    play("press hit8\n select 27\n wait 50\n press door_hit\n wait 60");
    EXPECT_EQ(viewAndButtons(), "z25");
    // The door counts from its own press: 60 + 240 = 300 to z29 and 900 more to the next screen,
    // 1200 in all, despite the rebuilt view.
    play("wait 240\n expect view z29\n wait 900\n expect screen escapepage");
    EXPECT_EQ(session().notes().saves.size(), 1);
}

TEST_F(Level8, ThereIsNoWayBackOnceTheKeyIsInTheDoor) {
    playUpTo(8, "press door_hit");
    play("press door_hit");
    EXPECT_EQ(viewAndButtons(), "z25");
    play("wait 1199");
    EXPECT_EQ(viewAndButtons(), "z29");
    play("wait 1\n expect screen escapepage");
    // One save shows that the ending ran a single time.
    EXPECT_EQ(session().notes().saves.size(), 1);
}

}  // namespace
