/*
 * Exercises the locks, switches and machines of level 4 when they are used too early, too fast or
 * with the wrong object. Puzzle orders come from the room's data, so the tests follow that data
 * and hold no solutions of their own. Short helpers turn an order into presses, and a shared piece
 * of script steps back and waits for the next view. Effects with a delay are checked just before
 * and after they are due, or after their view has been left.
 */
#include "rooms/level4/level4.h"

#include "tests/play.h"

namespace {

using namespace rooms::level4;

class Level4 : public Play {
protected:
    const std::vector<int>& data(const std::string& name) { return room().clip().pack()->data(name); }
    /// Presses the clips `prefix`N, for these numbers.
    void pressEach(const std::string& prefix, const std::vector<int>& numbers) {
        for (const int number : numbers) play("press " + rooms::numbered(prefix, number));
    }
    // Object 12 is selected anew for each switch, because a switch that accepts it also clears the
    // selection.
    void turnSwitch(int number) { play("select 12\n press " + rooms::numbered("ac_mc.s", number)); }

    // The line breaks at both ends let this be joined to other steps with +. The wait covers the
    // change of view and the wiring of the new one, so the next hotspot answers.
    const std::string back = "\n click back_btn\n wait 120\n";
};

TEST_F(Level4, TheSafeWantsBothBatteriesAndAFilledBayTakesNoMore) {
    playUpTo(4, "select 1");
    play("press hit16\n select 5\n press box1.hit1");
    EXPECT_FALSE(room().is("ph13"));

    playUpTo(4, "press box1.hit1");
    // The second press on the same bay must not take the other battery: the icon still shows 1.
    play("press box1.hit1" + back + "press hit16\n select 5\n press box1.hit1\n wait 1000");
    EXPECT_EQ(clip("inventory.obj5.txt").text(), "1");
    EXPECT_EQ(clip("box1.s1").frame(), 2);
    // The icon drops to 0 at once, but object 5 leaves the bar only 300 after the second battery
    // goes in.
    play("press box1.hit2\n wait 299\n expect bar 11 5");
    EXPECT_EQ(clip("inventory.obj5.txt").text(), "0");
    play("wait 1\n expect bar 11");
}

TEST_F(Level4, BaysFilledInHasteOpenTheSafeOnce) {
    playUpTo(4, "press box1.hit1");
    // The second bay is filled 200 after the first, while that one is still being dealt with. The
    // two endings must open the safe once, so that object 8 is taken and does not come back.
    play("press box1.hit1\n wait 200\n select 5\n press box1.hit2\n wait 400");
    EXPECT_EQ(clip("box1").frame(), 3);
    play("press object8\n wait 1000\n expect bar 11 8");
}

TEST_F(Level4, WhatWasSetGoingEndsThoughItsViewIsLeft) {
    struct Case {
        std::string lastPress, clip;
        int frame;
    };
    // Each case names the press that starts a movement and the frame at which it has to end. The
    // view is left straight after the press, so the movement ends unseen.
    for (const Case& each : {Case{"press box1.hit2", "box1", 3}, Case{"press lamp_mc.hit", "lamp_mc", 4},
                             Case{"press ac_mc.s6", "ac_mc", 2}}) {
        playUpTo(4, each.lastPress);
        play(each.lastPress + back + "wait 480\n expect view pg1");
        EXPECT_EQ(clip(each.clip).frame(), each.frame) << each.clip;
    }
}

TEST_F(Level4, TheLampAndTheChairTakeOnlyTheirOwnObjects) {
    playUpTo(4, "press hit11");
    // Object 3 is tried at the chair and 6 at the lamp; both are refused and remain in the bar.
    play("press hit4\n press drw2.hit\n press object3" + back +
         "press hit11\n select 3\n press chair_mc.hit" + back +
         "press hit12\n press swtch\n select 6\n press lamp_mc.hit\n expect bar 6 3");
}

TEST_F(Level4, TheSwitchesWantTheTelescopeAndTheirOrder) {
    playUpTo(4, "press hit2");
    const std::vector<int> order = data("switches");
    play("press hit9");
    turnSwitch(order[0]);
    EXPECT_FALSE(room().is(switchFlag(order[0])));

    play(back + "press hit2\n press hits1" + back + "press hit9");
    turnSwitch(order[0]);
    EXPECT_EQ(room().bar().selected(), 0);
    // The second switch is due, so the third is refused: its flag stays unset and the screwdriver
    // stays selected, unlike after the accepted first switch.
    turnSwitch(order[2]);
    EXPECT_FALSE(room().is(switchFlag(order[2])));
    EXPECT_EQ(room().bar().selected(), Screwdriver);

    const int before = adverts();
    for (const int number : order) turnSwitch(number);
    play("wait 1000\n press object13\n expect bar 11 7 13");
    EXPECT_EQ(adverts(), before + 1);
}

TEST_F(Level4, TheInkHoldsBackOnlyItsOwnViewsButton) {
    playUpTo(4, "press hit_z");
    // The button is still hidden at 2199 and can be used at 2200. The second round leaves view s21
    // early, and the ink's timer runs out in the main view, where it must not show the button.
    play("press hit_z\n wait 2199");
    EXPECT_FALSE(clip("back_btn").visible());
    play("wait 1" + back + "press hit_z\n wait 50" + back + "expect view s21" + back +
         "wait 3000\n expect view pg1");
    EXPECT_FALSE(clip("back_btn").visible());
}

TEST_F(Level4, TheKeyboardCountsKeysThatTypeNothingAndFreezesOnItsWord) {
    playUpTo(4, "solve keyboard");
    play("wait 300");
    pressEach("b", {0, 1, 27, 28, 45});
    // Five presses leave four characters, so one of them typed nothing but still counts as a key.
    EXPECT_EQ(clip("keyboard.key_txt").text(), "0Kl0");

    play("press backspace\n press b1");
    pressEach("b", data("keyboard"));
    EXPECT_EQ(clip("keyboard.key_txt").text(), "biscuit");
    // The text reads as the right word, yet Enter keeps view s7: the keys pressed count, not only
    // the letters shown.
    play("press enter_btn\n expect view s7\n press backspace");

    pressEach("b", data("keyboard"));
    // Once the word is complete, a further key must change nothing, or Enter would be refused
    // here.
    play("press b10\n press enter_btn\n expect view s6\n expect bar 11");
}

TEST_F(Level4, TheRightWordWaitsForThePhotoToBeSeen) {
    playUpTo(4, "select 9");
    play(back + "press hit5\n press hits3\n solve keyboard\n expect view s7");
    // The word typed before stays on the keyboard, so Enter alone is enough after the photo has
    // been seen.
    play("select 9\n press close5\n press enter_btn\n expect flag ph16");
}

TEST_F(Level4, TheCashBoxStartsAfreshAfterASlipOrAClosing) {
    playUpTo(4, "solve num7");
    const std::vector<int> order = data("num7");
    const auto lit = [&](int step) {
        // Steps count from 0 here, and frame 2 means a lit key.
        return clip("panel4_mc.box1.n_mc").child("s", order[step]).frame() == 2;
    };
    pressEach("n_mc.s", {order[0], order[1], order[0]});
    EXPECT_TRUE(lit(0) && lit(1));
    // The key of step 3 comes out of turn: it clears the lit keys and is not lit itself.
    pressEach("n_mc.s", {order[3]});
    EXPECT_FALSE(lit(0) || lit(3));

    pressEach("n_mc.s", {order[0]});
    play("press close4\n select 8");
    EXPECT_FALSE(lit(0));
    pressEach("n_mc.s", order);
    play("wait 100\n press close4\n expect bar 11 8");
    EXPECT_EQ(room().bar().icon(CashBox).frame(), 2);
}

TEST_F(Level4, KeysTurnedInHasteEndTheLevelOnce) {
    playUpTo(4, "select 11");
    const int before = adverts();
    // The last key goes in 100 after the one before, so the keys' delays overlap. One advert and
    // one save show that the ending still ran a single time.
    play(
        "select 13\n press k3\n select 11\n press k1\n wait 100\n select 7\n press k2\n wait 300\n expect "
        "view end");
    EXPECT_EQ(adverts(), before + 1);
    play("wait 400\n expect screen escapepage");
    EXPECT_EQ(session().notes().saves.size(), 1);
}

}  // namespace
