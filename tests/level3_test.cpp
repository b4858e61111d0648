/*
 * Covers the puzzles of level 3 together with the cover that shuts out input while something moves
 * or a panel is open. The tests read lock progress from clip frames, wheel pieces from the alpha
 * of the bar icons and the batteries from the number on their icon. Where clues must not have been
 * seen, the level is started anew; elsewhere the route is replayed up to the step under test.
 * Attempts with the wrong object or at the wrong moment have to leave both the object and the
 * puzzle as they were.
 */
#include "rooms/level3/level3.h"

#include "tests/play.h"

namespace {

using namespace rooms::level3;

class Level3 : public Play {
protected:
    /// The key of the keypad box that comes at this step of its order.
    std::string key(int step) {
        // Steps count from 1, so key(1) reads entry 0 of the order; a step beyond its end throws.
        return rooms::numbered("panel1_mc.box1.n_mc.s", room().clip().pack()->data("win6").at(step - 1));
    }
    std::string batteryCount() { return room().bar().icon(Batteries).child("txt").text(); }
};

TEST_F(Level3, TheCoverStaysUpWhileTheCupFallsOrAPanelIsOpen) {
    play("level 3\n wait 20\n press hit9\n press object3\n press hits5\n press self_mc.cup\n wait 100");
    // The cup falls for 700. A tap at 699 is still swallowed by the cover, even though the panel
    // of object 3 has been closed in between.
    play("select 3\n press close2\n wait 699\n tap 200 480\n expect view pg1");
    EXPECT_EQ(clip("table.cup").frame(), 4);

    play("select 3\n wait 1\n expect flag ph5");
    // The fall ends while the panel is open, and the cover now belongs to the panel. It may go
    // only when the panel closes; then the same tap reaches s1.
    EXPECT_TRUE(clip("panel_mc").visible());
    play("press close2\n tap 200 480\n expect view s1");
}

TEST_F(Level3, TheCupLandsEvenIfAPendingBackLeavesTheMainView) {
    playUpTo(3, "press self_mc.cup");
    // The cup is pressed while the step back is pending, so it lands after its view has gone.
    // Frame 5 and the object behind hit10 show that the landing still counted.
    play("click back_btn\n press self_mc.cup\n wait 800\n expect view s14");
    EXPECT_EQ(clip("tab1.cup").frame(), 5);
    play("click back_btn\n wait 120\n press hit10\n press object2\n expect bar 2");
}

TEST_F(Level3, TheLocksWantTheirCluesSeen) {
    // Each attempt enters the right solution without having seen its clue and must still be in the
    // lock's view afterwards. Starting the level anew keeps one attempt from helping the next.
    const std::pair<std::string, std::string> locks[] = {
        {"press hit6\n press hits3\n solve win1", "s9"},   {"press hit10\n press hits7\n solve win2", "s18"},
        {"press hit10\n press hits9\n solve win3", "s16"}, {"press hit7\n press hits4\n solve win4", "s10"},
        {"press hit3\n press hits1\n solve dial", "s4"},
    };
    for (const auto& [attempt, view] : locks)
        play("level 3\n wait 20\n" + attempt + "\n wait 500\n expect view " + view);
}

TEST_F(Level3, EveryLockButTheTelephoneAsksForAnAdvertisementAtOnce) {
    for (const std::string lock : {"win1", "win2", "win3", "win4", "win6", "win7", "dial"}) {
        playUpTo(3, "solve " + lock);
        const int before = adverts();
        play("solve " + lock);
        // Read right after solving, without a wait, so an advert that came late would be missed
        // and fail the test. Only the dial is expected to show none here.
        EXPECT_EQ(adverts() - before, lock == "dial" ? 0 : 1) << lock;
    }
}

TEST_F(Level3, TheDrawerOpensThoughItsKeyIsTurnedWhileBackIsPending) {
    playUpTo(3, "press keyhit");
    play("click back_btn\n press keyhit\n wait 600\n expect view s15\n press object7");
    EXPECT_FALSE(clip("hits8").visible());
    EXPECT_TRUE(clip("back_btn").visible());
}

TEST_F(Level3, TheKeypadStartsOverAfterASlipOrAClose) {
    playUpTo(3, "solve win6");
    // Pressing the first key again while it is lit is no slip, so the second stays lit. The fourth
    // key comes too early and puts the keypad back to its start.
    play("press " + key(1) + "\n press " + key(2) + "\n press " + key(1));
    EXPECT_EQ(clip(key(2)).frame(), 2);
    play("press " + key(4));
    EXPECT_EQ(clip(key(1)).frame(), 1);

    // Closing the panel forgets the first key, so the second alone counts as a slip and neither
    // stays lit.
    play("press " + key(1) + "\n press close1\n select 1\n press " + key(2));
    EXPECT_EQ(clip(key(1)).frame(), 1);
    EXPECT_EQ(clip(key(2)).frame(), 1);

    play("solve win6\n press close1\n wait 100\n select 1\n press object18");
}

TEST_F(Level3, AWheelPlaceTakesOnlyItsOwnPieceAndShowsOnTheIcon) {
    playUpTo(3, "select 9");
    // The piece does not belong in s1 and stays selected, so it can go into s2 without being
    // picked again.
    play("select 9\n press wheel.s1");
    EXPECT_EQ(room().bar().selected(), TrianglePiece);
    play("press wheel.s2\n press close3");
    EXPECT_EQ(clip("inventory.obj5.s1").alpha(), 0);
    EXPECT_EQ(clip("inventory.obj5.s2").alpha(), 1);
}

TEST_F(Level3, ASocketTakesNeitherALoneBatteryNorTheWheelsPiece) {
    playUpTo(3, "select 9");
    play("select 9\n press wheel.s2\n press close3\n press hit5\n press hits2");
    // The television refuses one battery as well as the wheel's piece: the count stays at 1, the
    // piece stays in the bar and the socket keeps frame 1.
    play("select 4\n press tv_mc.s1\n press next_inv\n select 12\n press tv_mc.s1");
    EXPECT_EQ(batteryCount(), "1");
    EXPECT_TRUE(room().bar().holds(DropPiece));
    EXPECT_EQ(clip("tv_mc.s1").frame(), 1);
}

TEST_F(Level3, BatteriesPutInHastilyTurnTheTelevisionOnOnce) {
    playUpTo(3, "select 4");
    // The second press hits the socket that was just filled and must not take another battery, so
    // the count goes from 2 to 1 only.
    play("select 4\n press tv_mc.s1\n select 4\n press tv_mc.s1");
    EXPECT_EQ(batteryCount(), "1");
    play("wait 200\n press tv_mc.s2");
    EXPECT_EQ(batteryCount(), "0");

    play("wait 100\n expect view s6\n click back_btn\n wait 500\n expect view pg1\n expect bar 17 16");
    EXPECT_EQ(clip("tv_mc").frame(), 2);
}

}  // namespace
