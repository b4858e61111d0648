// What all rooms share, shown on level 6.

#include "rooms/framework/puzzles/socket_fill.h"
#include "rooms/framework/steps.h"
#include "tests/play.h"
#include "tests/scratch.h"

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

class Framework : public Play {
protected:
    Framework() { play("level 6\n wait 10"); }

    // Hands a step straight to the room, so that a test can bring about a state without playing
    // its way there.
    void run(const rooms::Step& step) { step(room(), room().clip()); }
    void give(std::initializer_list<int> objects) {
        for (const int object : objects) room().bar().putInBar(object);
    }
    /// The objects that can be pressed in the bar, from top to bottom.
    std::vector<int> shown() {
        std::vector<int> objects;
        for (int slot = 1; slot <= 5; ++slot) {
            // The slots are 91 apart, the first at y = 222 and the fifth at 586. The stage's own
            // hit test is asked, so an icon that is covered or on another page does not count.
            const stage::Clip& hit = session().stage().clipAt({1210, 131.0 + 91 * slot});
            if (hit.name().starts_with("stobj")) objects.push_back(hit.number());
        }
        return objects;
    }
    bool works(std::string_view control) { return route.player().reach(clip(control)).has_value(); }
};

TEST_F(Framework, TheBarPagesByFiveAndClosesItsGaps) {
    // Exactly five objects fill one page, so there is nothing yet to page to.
    give({2, 3, 4, 8, 9});
    EXPECT_FALSE(works("next_inv"));
    EXPECT_EQ(clip("next_inv").alpha(), 0.58);
    give({11, 12});
    EXPECT_FALSE(works("prev_inv"));
    play("press next_inv");
    // The new object arrives while the second page is open and must show there at once.
    give({14});
    EXPECT_THAT(shown(), ElementsAre(11, 12, 14));
    EXPECT_FALSE(works("next_inv"));

    // Freeing 3 twice, and 19 which was not given, must take nothing else away. The gap left by 3
    // pulls 11 up to the first page, so the second keeps 12 and 14.
    run({rooms::freeObject(3), rooms::freeObject(3), rooms::freeObject(19)});
    EXPECT_THAT(shown(), ElementsAre(12, 14));
    play("press prev_inv");
    EXPECT_THAT(shown(), ElementsAre(2, 4, 8, 9, 11));
    // This leaves 4, 8, 9, 11 and 12, again a single full page.
    run({rooms::freeObject(2), rooms::freeObject(14)});
    EXPECT_FALSE(works("next_inv"));
    EXPECT_EQ(clip("next_inv").alpha(), 0.5);

    // A far page dims its arrow further; turning back from it sets the usual dimness again.
    give({5, 6, 7, 10, 13, 15});
    play("press next_inv\n press next_inv");
    EXPECT_EQ(clip("next_inv").alpha(), 0.58);
    // The bar holds eleven objects, and 15 is alone on the third page. Freeing it empties that
    // page but does not turn it: the one press back then leads to the second page, now the last.
    // Had the bar turned by itself, the press would lead to the first page and next_inv would
    // work.
    run({rooms::freeObject(15)});
    play("press prev_inv");
    EXPECT_FALSE(works("next_inv"));
    EXPECT_EQ(clip("next_inv").alpha(), 0.5);
}

TEST_F(Framework, ASelectionOutlastsViewsButNotAMiss) {
    give({2, 3});
    play("select 2\n select 3\n select 3\n press hit2");
    EXPECT_FALSE(room().bar().icon(2).glow());
    EXPECT_TRUE(room().bar().icon(3).glow() && clip("storagedevice.pos2").glow());
    // A wrong object is not used up by the miss; only its selection is lost.
    play("press hitstobj1\n expect bar 2 3");
    EXPECT_FALSE(room().bar().icon(3).glow() || clip("storagedevice.pos2").glow());
    // The first press has nothing selected and changes nothing. Then 2 is selected, stays so while
    // the view is left and entered again, and is used up, which leaves 3.
    play("press hitstobj1\n select 2\n press back_btn\n press hit2\n press hitstobj1\n expect bar 3");
}

TEST_F(Framework, APanelCoversTheRoomButNotTheBarAndClosesOnlyOnce) {
    give({1, 10});
    play("select 1\n wait 500\n select 10");
    // Selecting 10 while the first panel is open must not replace that panel.
    EXPECT_EQ(room().objects().openPanel()->object, 1);
    EXPECT_FALSE(works("hit8"));
    EXPECT_THROW(play("click options"), std::runtime_error);
    EXPECT_THAT(shown(), ElementsAre(10));

    // The first panel's button is pressed again while it slides out under the second.
    play("click close1\n select 10\n click close1");
    // The late press on close1 belongs to the panel that is leaving, so it must not close the one
    // that has just opened.
    EXPECT_EQ(room().objects().openPanel()->object, 10);
    play("wait 1000\n click close2\n click options");
    EXPECT_EQ(room().objects().openPanel(), nullptr);
}

TEST_F(Framework, ACoverStaysUpWhileAPanelOrAnAnimationNeedsIt) {
    give({1});
    play("select 1\n wait 500");
    // The panel needs the cover too, so one raise and one lower must leave it up, even across a
    // change of view.
    run({rooms::raiseCover("panel_stop_mc"), rooms::lowerCover("panel_stop_mc"), rooms::goTo("bg1")});
    play("wait 10");
    EXPECT_TRUE(clip("panel_stop_mc").visible());
    // Now the order is turned round: the panel closes first, and the cover waits for the step that
    // lowers it.
    run(rooms::raiseCover("panel_stop_mc"));
    play("click close1");
    EXPECT_TRUE(clip("panel_stop_mc").visible());
    run(rooms::lowerCover("panel_stop_mc"));
    EXPECT_FALSE(clip("panel_stop_mc").visible());
}

TEST_F(Framework, ARunGoesOnAndLowersItsCoverAfterItsViewIsGone) {
    give({9});
    play("press hit12\n select 9\n press hitstobj5");
    run(rooms::goTo("zoom2"));
    // The run ends at 2100: one unit earlier the cover still blocks the way back, although the
    // view that started it has been left.
    play("wait 2099");
    EXPECT_FALSE(works("back_btn"));
    play("wait 1\n press back_btn\n press hit12\n press thing10");
}

TEST_F(Framework, ASocketBoardWithoutAWaitingPictureOnlyGlows) {
    // Two sockets whose pictures show only empty and filled, and buttons of a single frame.
    const std::string art = R"svg(<g q:for="n=1..2" transform="translate({n*200+100} 200)">
        <g q:name="w{n}"><rect q:on="1" width="100" height="100" fill="#123"/><rect q:on="2" width="100" height="100" fill="#fc3"/></g>
        <rect q:name="ss{n}" q:hit="" width="100" height="100"/>
        <rect q:name="s{n}" y="150" width="100" height="100" fill="#eee"/></g>)svg";
    const rooms::SocketFill::Rules rules;
    const stage::ClassTable classes{{"board", [&](stage::Clip& clip) {
                                         return std::make_unique<rooms::SocketFill>(room(), clip, rules);
                                     }}};
    stage::Clip& board =
        room().clip().add(session().stage().build(Scratch().pack(art, R"(q:class="board")"), classes));
    play("wait 100");
    const auto press = [&](std::string_view piece) { route.player().press(board.child(piece)); };
    const auto glowing = [&] {
        return std::vector{board.child("w1").glow().has_value(), board.child("w2").glow().has_value()};
    };

    press("s1");
    // A button marks its own socket and takes the mark from the other.
    EXPECT_THAT(glowing(), ElementsAre(true, false));
    press("s2");
    EXPECT_THAT(glowing(), ElementsAre(false, true));
    give({2});
    play("select 2");
    // The press on a socket with object 2 selected fills nothing and clears the glow.
    press("ss1");
    EXPECT_THAT(glowing(), ElementsAre(false, false));
    // The pictures have no frame for waiting, so nothing may have been turned to another frame on
    // the way.
    for (const char* piece : {"w1", "w2", "s1", "s2"}) EXPECT_EQ(board.child(piece).frame(), 1) << piece;
}

TEST_F(Framework, BackLeadsToTheParentHoweverAViewWasReached) {
    play("press hit1");
    // Entering zoom19 twice would send a way back built on history to zoom19 again; it must lead
    // to zoom1 instead.
    run({rooms::goTo("zoom19"), rooms::goTo("zoom19")});
    play("press back_btn\n expect view zoom1\n press back_btn1\n expect view bg1");
    EXPECT_FALSE(works("back_btn") || works("back_btn1"));
}

TEST_F(Framework, ALateStepShowsItsResultInTheViewShownAndBuildsNothingAnew) {
    // Set by the lamp's base, seen on the chest in the hall.
    run(rooms::goTo("zoom21"));
    run(rooms::afterOn("bottom", 100ms, {}, rooms::set("open6")));
    play("press back_btn");
    // Holding the clip keeps it alive, so removed() can still be asked if the view were built
    // anew. Frame 2 must then appear on this same clip.
    const stage::ClipPtr chest = clip("draw3").shared_from_this();
    play("wait 100\n expect flag open6");
    EXPECT_FALSE(chest->removed());
    EXPECT_EQ(chest->frame(), 2);
}

TEST_F(Framework, TheEndStepRunsOnceAndThenTheViewStays) {
    run({rooms::endRoom(), rooms::after(200ms, rooms::endRoom())});
    // The second end step comes due at 200 and must neither put off the change of screen at 400
    // nor save again. The press on hit1 must not leave bg1 meanwhile.
    play("press hit1\n wait 399\n expect view bg1\n wait 1\n expect screen escapepage");
    EXPECT_EQ(session().notes().saves.size(), 1);
}

TEST_F(Framework, AMisspeltFlagOrAMissingChildIsAnError) {
    EXPECT_THROW(run(rooms::set("opne1")), stage::ArtError);
    EXPECT_THROW(run(rooms::show("draw9", 2)), stage::ArtError);
}

TEST_F(Framework, ARouteFailsOnALineThatDoesNotHold) {
    // Each line breaks in its own way, such as an object not held, a wait that is no number or an
    // unknown command, and each must throw by itself.
    for (const char* line :
         {"press draw1.aa", "press thing1", "select 1", "expect view zoom2", "expect bar 1",
          "expect flag open1", "expect screen playPage", "solve numpuz", "wait soon", "jump"}) {
        EXPECT_THROW(play(line), std::runtime_error) << line;
    }
}

}  // namespace
