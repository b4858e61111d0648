/*
 * Tests level 2 at the edges of its delays and with its puzzles in the wrong order. Several cases
 * press something in the short time between a click on back_btn and the change of view, when both
 * the old view and the next have a claim on the result. Others try a lock before its clue is seen,
 * or close a panel in the middle of a jigsaw. Waits such as 99 and then 1 pin a delay to its exact
 * length, so a changed delay in the room will show up here.
 */
#include "rooms/level2/level2.h"

#include "tests/play.h"
#include "tools/replay/solvers/solvers.h"

namespace {

using namespace rooms::level2;

class Level2 : public Play {
protected:
    /// The name of the piece that belongs in a slot of the jigsaw.
    std::string pieceOf(int slot) {
        // Slots count from 1 and the data from 0: slot 1 reads entry 0. Slot 0 would turn into a
        // huge index, and at would throw.
        return rooms::numbered("pc", room().clip().pack()->data("puzzle5").at(slot - 1));
    }
    stage::Clip& inJigsaw(const std::string& name) { return clip("panel7_mc.obj11.c_mc." + name); }
};

TEST_F(Level2, HotspotsAndBackAnswerAfterTheirDelays) {
    // At 19 the hotspots are not wired yet and the press on hit16 does nothing; 1 later the same
    // press works, which puts the delay at 20. Going back is pinned to 100 in the same way.
    play(
        "level 2\n wait 19\n press hit16\n expect view pg1\n wait 1\n press hit16\n press hitm4\n expect "
        "view s28");
    play("click back_btn\n wait 99\n expect view s28\n wait 1\n expect view s29");
    play("click back_btn\n wait 100\n expect view pg1");
    EXPECT_FALSE(clip("back_btn").visible());
    EXPECT_FALSE(clip("hitms").visible());
}

TEST_F(Level2, LeavingTheMainViewBeforeItsHotspotsAreWiredIsHarmless) {
    playUpTo(2, "press hit3");
    // hitms is pressed as soon as the main view appears, before the 20 its hotspots need. The late
    // wiring then falls into view s23 and must not disturb it.
    play("press hit3\n click back_btn\n wait 100\n press hitms\n wait 20\n expect view s23");
}

TEST_F(Level2, APanelStaysCoveredWhenAPendingBackEntersTheMainView) {
    playUpTo(2, "select 1");
    // The panel is opened after the click on back_btn but before the view changes. Entering the
    // main view must not take the cover away from under the open panel.
    play("click back_btn\n select 1\n wait 200\n expect view pg1");
    EXPECT_TRUE(clip("panel_mc").visible());
    play("press book1.book1\n press close1\n expect bar 7 1");
    EXPECT_FALSE(clip("panel_mc").visible());
    EXPECT_EQ(room().bar().icon(Textbook).frame(), 2);
}

TEST_F(Level2, ALockWantsItsClueSeen) {
    playUpTo(2, "select 12");
    play("click back_btn\n wait 120\n press hit6\n press hits2\n solve puzzle4\n wait 500\n expect view s8");
    const int before = adverts();
    // After the photos have been looked at, the same combination is accepted: the view holds at 99
    // and changes at 100. The advert is counted against the number before, since the route may
    // have shown some.
    play("select 12\n press close8\n solve puzzle4\n wait 99\n expect view s8\n wait 1\n expect view s7");
    EXPECT_EQ(adverts(), before + 1);
    EXPECT_FALSE(room().bar().holds(Photos));
    EXPECT_FALSE(clip("hits2").visible());
}

TEST_F(Level2, TheTankTakesTheNetOnlyOnceTheFishIsFed) {
    playUpTo(2, "select 10");
    play("select 3\n press fish_mc");
    // A net that was refused stays selected, which tells a refusal from a use without effect.
    EXPECT_EQ(room().bar().selected(), Net);

    // The net is tried at 899, just before the feeding ends, and has to stay in the bar. The back
    // button returns 1 later, so the meal lasts 900.
    play("select 10\n press fish_mc\n wait 899\n select 3\n press fish_mc\n expect bar 7 3");
    EXPECT_FALSE(clip("back_btn").visible());
    play("wait 1");
    EXPECT_TRUE(clip("back_btn").visible());
    play(
        "press fish_mc\n wait 300\n click back_btn\n wait 120\n press hit4\n press object6\n expect bar 7 6");
}

TEST_F(Level2, AUseWhileBackIsPendingStillHasItsResult) {
    playUpTo(2, "select 10");
    play("select 10\n click back_btn\n press fish_mc\n wait 600\n expect view pg1");
    // At 600 the main view is already shown and the fish is still at frame 1. The meal ends unseen
    // at 900 and must set its flag without bringing the back button into the main view.
    EXPECT_EQ(clip("fish_mc").frame(), 1);
    play("wait 300\n expect flag ph16");
    EXPECT_EQ(clip("fish_mc").frame(), 5);
    EXPECT_FALSE(clip("back_btn").visible());
}

TEST_F(Level2, ThePapersCountDownAndFitTheBoardOnlyAllTogether) {
    const std::string label = "berow1.berow2.pieces_txt";
    playUpTo(2, "press pap1");
    EXPECT_EQ(clip(label).text(), "33Pieces Left");
    // Takes all papers but the last: with 33 papers these are pap1 to pap32, so the label reads 1
    // and only s33 is still faint on the icon. The incomplete stack is then refused by the board
    // and stays in the bar.
    for (const std::string& paper : rooms::family("pap", 1, PaperCount - 1)) play("press " + paper);
    EXPECT_EQ(clip(label).text(), "1 Pieces Left");
    EXPECT_EQ(clip("inventory.obj19.s32").alpha(), 1);
    EXPECT_EQ(clip("inventory.obj19.s33").alpha(), 0);

    play("select 11\n select 19\n press pan7\n expect bar 13 5 11 19\n press close7\n press pap33");
    EXPECT_FALSE(clip(label).visible());
    play("select 11\n select 19\n press pan7\n expect bar 13 5 11");
}

TEST_F(Level2, AJigsawPieceFitsItsOwnSlotAndClosingThePanelTakesItOffAgain) {
    playUpTo(2, "solve puzzle5");
    play("wait 300\n press " + pieceOf(1) + "\n press c_mc.s2");
    // A piece tried in the wrong slot stays picked up, shown by its glow, and the slot stays
    // faint. In its own slot the piece disappears and the slot becomes opaque.
    EXPECT_TRUE(inJigsaw(pieceOf(1)).glow());
    EXPECT_LT(inJigsaw("s2").alpha(), 1);
    play("press c_mc.s1");
    EXPECT_EQ(inJigsaw("s1").alpha(), 1);
    EXPECT_FALSE(inJigsaw(pieceOf(1)).visible());

    // Closing the panel gives the unfinished jigsaw its pieces back and drops the selection, so
    // the press on slot 1 afterwards has nothing to place.
    play("press close7\n select 11\n press c_mc.s1");
    EXPECT_LT(inJigsaw("s1").alpha(), 1);
    EXPECT_TRUE(inJigsaw(pieceOf(1)).visible());
    EXPECT_FALSE(inJigsaw(pieceOf(1)).glow());
}

TEST_F(Level2, ClosingThePanelRightAfterTheLastPieceKeepsTheJigsaw) {
    playUpTo(2, "solve puzzle5");
    const int before = adverts();
    // The flag is already set when the panel closes, so closing counts as leaving a solved jigsaw.
    // The wait lets the rest of the win run, which may add one advert and no more.
    play("solve puzzle5\n press close7\n expect flag ph22\n wait 1000");
    EXPECT_EQ(adverts(), before + 1);
    EXPECT_EQ(room().bar().icon(Board).frame(), 3);
    EXPECT_EQ(inJigsaw("s1").alpha(), 1);
}

TEST_F(Level2, TheSafeWaitsForTheJigsawAndFreesOnlyTheBoard) {
    playUpTo(2, "select 11");
    // The code is right, but the jigsaw that gives the clue is unsolved, so the safe stays shut.
    play("press hit5\n press hits1\n solve dial\n wait 500\n expect view s6");
    play("select 11\n select 19\n press pan7\n solve puzzle5\n press close7");
    play("solve dial\n wait 500\n expect view s5\n expect bar 13 14");
}

TEST_F(Level2, ASecondTurnOfTheSolvedDialFreesNothingMore) {
    playUpTo(2, "solve dial");
    const auto& dial = *clip("dial").as<rooms::RotaryDial>();
    for (const int digit : dial.solution()) replay::dialDigit(route.player(), dial, digit);
    // Makes sure the win is still pending when the extra digit is dialled; with ph28 already set,
    // the rest would not test a second turn.
    ASSERT_FALSE(room().is("ph28"));
    replay::dialDigit(route.player(), dial, 0);
    play("wait 500\n expect view s5\n expect bar 13 14\n press object15\n expect bar 13 14 15");
}

TEST_F(Level2, TheLockerOpensThoughBackWasPending) {
    playUpTo(2, "select 18");
    // At 100 the back step wins and shows the main view; 200 later the locker, used before that,
    // still brings up s23. Both pending changes have to run in this order.
    play("select 18\n click back_btn\n press locker\n wait 100\n expect view pg1");
    play("wait 200\n expect view s23\n click back_btn\n wait 120\n expect view pg1");
    EXPECT_TRUE(clip("hitms").visible());
}

TEST_F(Level2, KeysTurnedInHasteEndTheLevelOnce) {
    playUpTo(2, "select 13");
    // Object 15 is tried at k1 before it goes into k3, so a wrong hole must not use it up. The
    // back button is clicked right after the last key, while the ending is due.
    play(
        "select 15\n press k1\n press k3\n select 14\n press k2\n wait 50\n select 13\n press k1\n click "
        "back_btn");
    play("wait 300\n expect view end\n wait 400\n expect screen escapepage");
    EXPECT_EQ(session().notes().saves.size(), 1);
}

}  // namespace
