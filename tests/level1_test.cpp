/*
 * Plays level 1 in ways the winning route does not: stepping back during animations, doing things
 * too early and leaving objects behind. The route is replayed to just before a chosen step, or the
 * level is started afresh where no earlier progress may interfere. Most puzzles go through the
 * script's solve command; the safe's dial is also turned digit by digit and by raw drags. The
 * results are read from the clips, the room's flags and the notes of the session.
 */
#include "rooms/level1/level1.h"

#include "tests/play.h"
#include "tools/replay/solvers/solvers.h"

namespace {

using namespace std::chrono_literals;

class Level1 : public Play {
protected:
    bool canGoBack() { return clip("bck_btn").visible(); }
    const rooms::RotaryDial& safe() { return *clip("dial").as<rooms::RotaryDial>(); }
    // Places count from 0, and at throws beyond the end of the code.
    int codeDigit(int place) { return safe().solution().at(place); }
    void dial(int digit) { replay::dialDigit(route.player(), safe(), digit); }
    /// A point on the ring of the dial's holes, in degrees clockwise from the marker.
    stage::Point onRing(double angle) {
        // Angle 0 is the point 214 above the dial's centre. It is turned in the dial's own
        // coordinates and only then mapped to the stage, so the drags still hit the ring if the
        // dial is moved or scaled; an angle of 90 lands 214 to the right of the centre.
        return clip("dial").toStage()(stage::Matrix::rotation(angle)(stage::Point{0, -214}));
    }
};

TEST_F(Level1, APlainWinIsTimedAndScoredWithoutAnAdvertisement) {
    play(winningRoute(1));
    const auto& record = session().notes().record;
    // at throws when the entry is missing, so these lines also prove that the time and the score
    // were recorded.
    EXPECT_GT(record.at("timeCount1"), 10);
    EXPECT_GT(record.at("gameScore1"), 0);
    EXPECT_EQ(adverts(), 0);
}

TEST_F(Level1, AFilledSocketTakesNoSecondBeetle) {
    playUpTo(1, "click hitstobj16");
    play("click hitstobj15\n expect bar 16 10 12 13");
}

TEST_F(Level1, BackRightAfterTheHandleStillEndsTheLevelOnce) {
    playUpTo(1, "press hand_mc");
    play("press hand_mc\n wait 95\n press bck_btn\n wait 20\n expect view gameEnds");
    EXPECT_TRUE(clip("homepanel_mc").visible());
    play("wait 385\n expect screen escapepage");
    // Both the handle's own ending and the early step back lead to the end view. A second save
    // would mean that the ending ran twice.
    EXPECT_EQ(session().notes().saves.size(), 1);
}

TEST_F(Level1, ThePlayerCannotLeaveBetweenTheSnipAndThePineCone) {
    playUpTo(1, "click hitstobj5");
    // So quickly that the room start of the main view falls into the animation.
    play("press bck_btn\n press hit11\n click hitstobj5\n wait 100");
    // The back button and the bar are probed separately, since covering one would not keep the
    // player from using the other while the animation runs.
    EXPECT_FALSE(route.player().reach(clip("bck_btn")));
    EXPECT_FALSE(route.player().reach(room().bar().icon(rooms::level1::Starfish)));
    play("wait 400\n expect view s12");
    EXPECT_FALSE(canGoBack());
    play("press sobj15_mc\n press bck_btn\n press hit11\n expect view s1");
}

TEST_F(Level1, TheNumberBoxWantsBothPillarsAndShutsAsItIsEmptied) {
    play("level 1\n wait 10\n press hit18\n press pil1_mc\n press bck_btn\n press hit5\n solve numberBox");
    // The numbers are right but only one pillar has been seen, so the box stays shut. The same
    // solve after the second pillar opens it.
    EXPECT_FALSE(room().is("c4"));
    play("press bck_btn\n press hit18\n press pil2_mc\n press bck_btn\n press hit5\n solve numberBox");
    EXPECT_FALSE(canGoBack());
    play("press sobj3_mc\n expect bar 3");
    EXPECT_EQ(clip("obox_mc.obox1_mc").frame(), 1);

    play("press bck_btn\n press hit5");
    // After the box was emptied and the view entered again, the last wheel must still show the
    // last number of the solution.
    EXPECT_EQ(clip("obox_mc.obox1_mc.obox3_mc").frame(), room().clip().pack()->data("numberBox").back());
}

TEST_F(Level1, BackReturnsOnlyWhenJarAndDrawerAreBothShut) {
    playUpTo(1, "press draw_mc");
    EXPECT_EQ(clip("draw_mc").frame(), 1);
    // Taking the objects out is not enough to get the back button back: it stays hidden after each
    // of them and returns only after the last press on pot_mc, which also puts that clip at frame
    // 1.
    play("press draw_mc\n press pot_mc\n press sobj10_mc");
    EXPECT_FALSE(canGoBack());
    play("press draw_mc\n press sobj13_mc");
    EXPECT_FALSE(canGoBack());
    play("press draw_mc\n press pot_mc");
    EXPECT_TRUE(canGoBack());
    EXPECT_EQ(clip("pot_mc").frame(), 1);
}

TEST_F(Level1, TheSewingCaseIsSpentOnlyWithItsScissors) {
    playUpTo(1, "press sobj5_mc");
    // Closing the case with the scissors still inside leaves object 4 in the bar. After the second
    // look takes object 5, the bar reads 6 5 and the icon of the case is gone.
    play(
        "press close_mc\n wait 500\n expect bar 4 6\n select 4\n wait 500\n press sobj5_mc\n expect bar 6 5");
    play("press close_mc");
    EXPECT_FALSE(room().bar().icon(rooms::level1::SewingCase).visible());
}

TEST_F(Level1, AnimationsThatHaveBeenSeenStillOfferWhatWasLeft) {
    // Only the first entry names std::pair, and the others take their type from it. Each pair
    // holds the step that takes an object and the hotspot that leads back to its view; the view is
    // left and entered again before the object is taken.
    for (const auto& [take, hotspot] : {std::pair{"press sobj6_mc", "hit10"},
                                        {"press sobj12_mc", "hit12"},
                                        {"press sobj14_mc", "hit16"},
                                        {"press sobj8_mc", "hit6"},
                                        {"press sobj17_mc", "hit1"},
                                        {"press sobj18_mc", "hit8"},
                                        {"press sobj11_mc", "hit12"}}) {
        playUpTo(1, take);
        play(std::string("press bck_btn\n press ") + hotspot + '\n' + take + "\n press bck_btn");
    }
}

TEST_F(Level1, TheDialReadsEveryHoleAndIgnoresWrongDigits) {
    play("level 1\n wait 10\n press hit1");
    for (int digit = 0; digit <= 9; ++digit) {
        dial(digit);
        EXPECT_EQ(clip("dial.s_txt").text(), std::to_string(digit));
    }
    // The sweep from 0 to 9 must have accepted exactly one digit, which holds only if the second
    // code digit is not larger than the first. With a code starting 5, 2 the sweep takes 5 after 2
    // has gone by; a code starting 2, 5 would have both accepted and break the test.
    EXPECT_EQ(clip("dial.sc_txt").text(), std::to_string(codeDigit(0)));
    dial(codeDigit(1));
    EXPECT_EQ(safe().accepted(), 2);
}

TEST_F(Level1, AHoleLetGoAwayFromTheMarkerStaysGrabbed) {
    play("level 1\n wait 10\n press hit1");
    // The hole of 3 is turned until the marker lies between those of 7 and 8.
    route.player().drag(std::vector{onRing(150), onRing(190), onRing(225)});
    EXPECT_EQ(clip("dial.s_txt").text(), "");
    // This drag begins at -45, which is 315 and not the 225 where the hole was let go. The dial
    // must still read 3, because the hole stays held between the drags; a fresh grab would pick up
    // whatever hole lies there.
    route.player().drag(std::vector{onRing(-45), onRing(0)});
    EXPECT_EQ(clip("dial.s_txt").text(), "3");
}

TEST_F(Level1, ACodeDialledBeforeTheSketchWasSeenCountsAfterwards) {
    playUpTo(1, "select 7");
    play("press hit1\n solve safeDial");
    EXPECT_FALSE(room().is("c21"));
    play("press bck_btn\n select 7\n wait 500\n press close1_mc\n wait 500\n press hit1");
    // The code dialled earlier is remembered, so one more digit, even a wrong one, is enough to
    // open the safe now.
    dial(0);
    play("expect flag c21\n expect bar 16 19");
    EXPECT_TRUE(canGoBack());
}

}  // namespace
