/*
 * Plays level 10 through scripted presses, selections and waits, and looks at clips, flags and the
 * bar in between. Many tests bring a route up to a chosen line and then leave it, to repeat an
 * action, go away too early or wait to just before a deadline. The concern throughout is what must
 * happen once, what must outlast a view and what must start afresh.
 */
#include "rooms/level10/level10.h"

#include "tests/play.h"
#include "tools/replay/solvers/solvers.h"

namespace {

using namespace rooms::level10;

class Level10 : public Play {
protected:
    // The helm is looked up anew at each call, because the test leaves its view and enters it
    // again.
    const rooms::RotarySweep& helm() { return *clip("sol5").as<rooms::RotarySweep>(); }
    void sweep(const std::vector<int>& marks) { replay::sweepPast(route.player(), helm(), marks); }

    const std::vector<int> there{1, 2, 3, 4, 5, 6, 7};
    const std::vector<int> back{7, 6, 5, 4, 3, 2, 1};
};

TEST_F(Level10, NoLockOpensBeforeItsClueIsSeen) {
    const std::pair<const char*, const char*> locks[] = {
        {"press hit2\n click zss1\n solve sol1", "open1"},
        {"press hit6\n click zss3\n solve sol2", "open2"},
        {"press hit8\n click zss4\n solve sol3", "open3"},
        {"press hit9\n solve sol4", "open4"},
        {"press hit11\n click zss41\n solve sol5", "open8"},
    };
    for (const auto& [attempt, flag] : locks) {
        // Each attempt begins the level anew, so no clue from an earlier one counts. The long wait
        // at the end would let a delayed opening show itself.
        play(std::string("level 10\n wait 10\n") + attempt + "\n wait 1000");
        EXPECT_FALSE(room().is(flag)) << flag;
    }
}

TEST_F(Level10, TheCupboardsKnobsMirrorTheirMoons) {
    play("level 10\n wait 10\n press hit2\n click zss1\n wait 0");
    // Each press turns the knob one frame on, from 5 back to 2 and not to 1. The moon goes with it
    // but shows its frame 1 for knob 5.
    for (const auto& [knob, moon] : {std::pair{2, 2}, {3, 3}, {4, 4}, {5, 1}, {2, 2}}) {
        play("press s3");
        EXPECT_EQ(clip("sol1.s3").frame(), knob);
        EXPECT_EQ(clip("sol1.l3").frame(), moon);
    }
}

TEST_F(Level10, TheClamWantsTheChiselFirstAndStaysUntilItsKeyIsTaken) {
    playUpTo(10, "select 10");
    // Object 11 before 10 does nothing and is not used up. In the right order both leave the bar.
    play("select 11\n press hitstobj4\n expect bar 2 10 5 11");
    play(
        "select 10\n press hitstobj4\n select 11\n press hitstobj4\n click close2\n wait 900\n expect bar 2 "
        "5");
    // The panel was closed without taking thing8, which must still be there when object 2 is
    // selected again.
    play("select 2\n wait 500\n press thing8\n click close2\n expect bar 5 8");
}

TEST_F(Level10, ThePadlockLeavesTheCoverToAPanelOpenedMeanwhile) {
    playUpTo(10, "press hitstobj1");
    play("press hitstobj1");
    EXPECT_TRUE(clip("panel_stop_mc").visible());
    EXPECT_FALSE(clip("panel_stop_mc.shade").visible());
    play("select 5\n wait 900\n expect view zoom15");
    // The padlock's own hold on the cover has ended, but the panel opened meanwhile still needs
    // it. Only after close5 can thing3 be pressed.
    EXPECT_TRUE(clip("panel_stop_mc").visible());
    play("click close5\n wait 500\n press thing3\n expect bar 5 3");
}

TEST_F(Level10, TheIdolOpensAfterItsViewIsLeftAndCanBeSolvedAgain) {
    playUpTo(10, "solve sol4");
    const int before = adverts();
    // The view is left at once, so the result has to arrive while another view is shown.
    play("solve sol4\n press back_btn\n wait 1000\n expect bar 13");
    EXPECT_EQ(clip("rock").frame(), 2);
    play("press hit9\n press thing12\n solve sol4\n wait 1000\n expect bar 13 12");
    // Solving the lock again must not bring back the object already taken.
    EXPECT_FALSE(clip("rock.thing12").visible());
    EXPECT_EQ(adverts(), before + 2);
}

TEST_F(Level10, TheSpyglassIsLentAtEachVisitAndOutlastsAReplayOfTheShutter) {
    playUpTo(10, "click zss5");
    EXPECT_FALSE(room().bar().icon(Spyglass).visible());
    // Looking through it and back is still the same visit.
    play("click zss5\n press back_btn\n expect view zoom41");
    EXPECT_EQ(clip("pla").frame(), 3);
    EXPECT_FALSE(room().bar().icon(Spyglass).visible());
    // Leaving the view for good ends the visit: the icon comes back to the bar, and the next visit
    // begins at frame 2 rather than 3.
    play("expect bar 13\n press back_btn\n press hit10");
    EXPECT_EQ(clip("pla").frame(), 2);
    EXPECT_TRUE(room().bar().icon(Spyglass).visible());

    play("click zss51\n select 13\n press hitstobj3\n wait 2000\n click zss5\n expect view zoom42");
}

TEST_F(Level10, TheHelmWantsTwoUnbrokenSweepsInOneVisit) {
    playUpTo(10, "solve sol5");
    play("wait 100");
    // This pass breaks off between 6 and 7, so it does not count, and the way back does not count
    // without it.
    sweep({1, 2, 3, 4, 5, 6});
    sweep({7});
    sweep(back);
    EXPECT_EQ(helm().sweeps(), 0);
    sweep(there);
    EXPECT_EQ(helm().sweeps(), 1);

    play("press back_btn\n click zss41\n wait 100");
    // The single sweep made before leaving is forgotten.
    EXPECT_EQ(helm().sweeps(), 0);
    sweep(there);
    // One sweep followed by a press on hh is not enough to leave zoom46.
    play("press hh\n wait 200\n expect view zoom46");

    // A third sweep, before the box opens, asks for nothing more.
    const int before = adverts();
    sweep(back);
    sweep(there);
    sweep(back);
    // The view changes 200 after the sweeps, and the surplus ones neither delay it nor cause a
    // second advert.
    play("wait 199\n expect view zoom46\n wait 1\n expect view zoom43\n press back_btn");
    EXPECT_EQ(adverts(), before + 1);
    EXPECT_FALSE(room().bar().holds(Spyglass));
    EXPECT_FALSE(room().bar().icon(Spyglass).visible());
}

TEST_F(Level10, TheLeverWorksOnceAndLeavesOnlyTheDoorToPress) {
    playUpTo(10, "click zss415");
    // The second pull comes before the view changes. If it started a delay of its own, bg1 would
    // be entered again during the 500 below.
    play("click zss415\n wait 200\n click zss415\n wait 110\n expect view bg1");
    // The clip is held so that removed() can tell whether the view was built anew.
    const stage::ClipPtr door = clip("fdoor").shared_from_this();
    play("wait 500");
    EXPECT_FALSE(door->removed()) << "the main view was entered a second time";
    EXPECT_FALSE(route.player().reach(clip("hit11")));
    play("press hit12\n wait 899\n expect view zoom45\n wait 1\n expect screen escapepage");
}

TEST_F(Level10, TheLeversDelayDoesNotCallBackAPlayerWhoIsThroughTheDoor) {
    playUpTo(10, "click zss415");
    // The player leaves before the lever's delay is over. When it ends, it must not pull them out
    // of zoom45, and the room must be saved just once.
    play("click zss415\n press back_btn\n press hit12\n wait 899\n expect view zoom45\n wait 1000");
    EXPECT_EQ(session().notes().saves.size(), 1);
}

TEST_F(Level10, TheDoorIsOnlyAViewUntilTheLeverIsPulled) {
    play(
        "level 10\n wait 10\n press hit12\n wait 1000\n expect view zoom44\n press back_btn\n expect view "
        "bg1");
}

}  // namespace
