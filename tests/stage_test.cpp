/*
 * Builds small stages from SVG text and checks how clips run scripts, take the pointer, keep time
 * and foresee their pictures. start() bakes the art and adds it as "top"; frame scripts, handlers
 * and timers then write to one log. A test moves time with advance() and the pointer with press(),
 * move() and release(), and compares the log, so the order of events is tested along with the
 * events. logged() empties the log as it reads it, which is also how a test discards the entries
 * of the start.
 */
#include "stage/stage.h"

#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "stage/display_list.h"
#include "tests/scratch.h"

namespace {

using namespace std::chrono_literals;
using namespace stage;
using testing::ElementsAre;
using testing::IsEmpty;

/// Clips of the class "Noted" write down each frame script that runs, and do what `scripts` has for it.
class StageTest : public testing::Test {
protected:
    struct Noted : Behaviour {
        Noted(StageTest& test, Clip& clip) : test(test), clip(clip) {}
        void onFrame(int frame) override {
            const std::string script = clip.name() + '@' + std::to_string(frame);
            // The entry is written before the script runs, so what the script causes stands after
            // it in the log.
            test.log.push_back(script);
            // The lookup comes first because operator[] would insert an empty function, and
            // calling that throws.
            if (test.scripts.contains(script)) test.scripts[script](clip);
        }
        StageTest& test;
        Clip& clip;
    };

    Clip& start(const std::string& art) {
        return stage.root().add(stage.build(scratch.pack(art, R"(q:class="Noted")"), classes, "top"));
    }
    Handler note(const std::string& what) {
        // The text is captured by value, as the handler outlives this call.
        return [this, what](const Pointer&) { log.push_back(what); };
    }
    void tap(Point at) {
        stage.press(at);
        stage.release(at);
    }
    std::vector<std::string> logged() { return std::exchange(log, {}); }

    Scratch scratch;
    std::vector<std::string> log;
    std::map<std::string, std::function<void(Clip&)>> scripts;
    ClassTable classes{{"Noted", [this](Clip& clip) { return std::make_unique<Noted>(*this, clip); }}};
    // Declared last and so destroyed first: its clips hold behaviours that refer to the log and
    // scripts above.
    Stage stage;
};

TEST_F(StageTest, DueScriptsRunAfterTheParentsUnlessTheClipIsMovedFirst) {
    scripts["top@1"] = [this](Clip& top) {
        // Moving b runs its script for frame 2 at once, before "moved" is written, and the script
        // still due for frame 1 is dropped. The others follow, with a before the clip inside it.
        top.child("b").show(2);
        log.push_back("moved");
    };
    Clip& top = start(R"(<g q:name="a" q:class="Noted"><g q:name="inner" q:class="Noted"/></g>
                         <g q:name="b" q:class="Noted" q:frames="3"/>)");
    EXPECT_THAT(logged(), ElementsAre("top@1", "b@2", "moved", "a@1", "inner@1"));

    // b is on frame 2 already, so its script does not run again. Frame 99 is past the end and
    // becomes the last, 3.
    top.child("b").show(2);
    EXPECT_THAT(logged(), IsEmpty());
    top.child("b").show(99);
    EXPECT_THAT(logged(), ElementsAre("b@3"));
}

TEST_F(StageTest, APlayingClipLoopsAtItsPacksRateUntilItIsMovedOrRemoved) {
    Clip& reel = start(R"(<g q:name="reel" q:class="Noted" q:frames="3"/>)").child("reel");
    logged();
    reel.play(2);
    // At 24 frames a second, 125 ms are three frames. play(2) runs frame 2 at once, then come 3, 1
    // and 2.
    stage.advance(125ms);
    EXPECT_THAT(logged(), ElementsAre("reel@2", "reel@3", "reel@1", "reel@2"));
    stage.advance(10s);
    EXPECT_EQ(logged().size(), 240);

    // After 240 frames, a multiple of three, the reel is back on 2, so 3 comes next. show() then
    // ends the playing, and the rest of the second brings nothing.
    scripts["reel@3"] = [](Clip& clip) { clip.show(1); };
    stage.advance(1s);
    EXPECT_THAT(logged(), ElementsAre("reel@3", "reel@1"));
    EXPECT_FALSE(stage.schedule().quietFor()) << "a stage at rest must not wake";

    // The clip removes itself from within its own script, and the playing must end there.
    scripts["reel@3"] = [](Clip& clip) { clip.remove(); };
    reel.play(2);
    stage.advance(1s);
    EXPECT_THAT(logged(), ElementsAre("reel@2", "reel@3"));
}

TEST_F(StageTest, AViewsClipsAreBuiltAnewWhileThoseOnEveryFrameStay) {
    Clip& top = start(R"(<g q:view="one"><g q:name="box" q:frames="2"/></g>
                         <g q:view="two"><g q:name="box" q:frames="2"/></g>
                         <rect q:name="bar" q:hit="" width="50" height="50"/>)");
    top.child("bar").on(Event::Press, "note", note("bar"));
    for (const auto& move : std::vector<Action>{[&] { top.show("two"); }, [&] { top.showAnew(); }}) {
        // Frame 2 marks the old box. Finding frame 1 after the move proves that a new one stands
        // in its place, whether the view changed or was shown anew. bar belongs to no view, so it
        // keeps its handler.
        top.child("box").show(2);
        move();
        EXPECT_EQ(top.child("box").frame(), 1);
        logged();
        tap({10, 10});
        EXPECT_THAT(logged(), ElementsAre("bar"));
    }
    EXPECT_THROW(top.child("box.lid"), ArtError);
    EXPECT_THROW(top.show("three"), ArtError);
}

TEST_F(StageTest, APressBubblesAlongAPathFixedBeforeAnyHandlerRuns) {
    Clip& top =
        start(R"(<g q:name="box"><rect q:name="coin" q:on="1" width="50" height="50"/><g q:on="2"/></g>)");
    logged();
    Clip& box = top.child("box");
    // This handler takes the coin off the stage by moving box to frame 2, where the coin is not
    // shown. box still gets the press, as the path was fixed earlier. The screen's handlers come
    // after the path, so one added meanwhile still runs.
    box.child("coin").on(Event::Press, "take", [&](const Pointer&) {
        log.push_back("coin");
        box.show(2);
        top.onScreen(Event::Press, "late", note("screen"));
    });
    box.on(Event::Press, "note", note("box"));
    // A second handler for the same event under the same key is not added; "box again" must not
    // appear.
    box.on(Event::Press, "note", note("box again"));
    box.on(Event::Click, "note", note("click"));
    tap({10, 10});
    EXPECT_THAT(logged(), ElementsAre("coin", "box", "screen"));
}

TEST_F(StageTest, AClickNeedsPressAndReleaseOnTheSameClip) {
    Clip& top = start(R"(<rect q:for="i=0 1" q:name="b{i}" x="{i*100}" width="50" height="50"/>)");
    logged();
    top.child("b0").on(Event::Out, "note", note("out"));
    for (const char* name : {"b0", "b1"}) top.child(name).arm(Event::Click, "note", note(name));
    stage.press({10, 10});
    EXPECT_TRUE(stage.handCursor());
    // The press began on b0 and ends on b1, so neither is clicked. b0 is told just that the
    // pointer left.
    stage.release({110, 10});
    EXPECT_THAT(logged(), ElementsAre("out"));
    stage.press({110, 10});
    // x = 70 lies in the gap between the squares, so the hand goes. Coming back to b1 before the
    // release still makes a click.
    stage.move({70, 10});
    EXPECT_FALSE(stage.handCursor());
    stage.release({120, 20});
    EXPECT_THAT(logged(), ElementsAre("b1"));
}

TEST_F(StageTest, WhatTakesThePointerIsSolidPaintAndClearAreas) {
    start(R"svg(<rect q:name="floor" width="1280" height="720"/>
             <circle q:name="disc" cx="100" cy="100" r="80"/>
             <rect q:name="shadow" x="200" width="100" height="100" opacity=".5"/>
             <rect q:name="veil" q:through="" x="300" width="100" height="100"/>
             <rect q:name="hidden" q:hidden="" x="400" width="100" height="100"/>
             <rect q:name="area" q:hit="" x="500" width="100" height="100"/>
             <circle q:name="pea" q:touch="" transform="translate(700 100) scale(4)" r="2"/>
             <rect q:name="spot" q:hit="" q:touch="" x="895" y="95" width="10" height="10"/>)svg");
    // (28, 28) is inside the disc's box but about 102 from its middle, beyond the radius of 80, so
    // the floor takes it. The pea measures 8 on the stage yet takes a point 42 away both across
    // and down, but not one 46 to the side: its touch area is a box larger than its paint.
    const std::pair<Point, const char*> cases[] = {
        {{100, 100}, "disc"}, {{28, 28}, "floor"},   {{250, 50}, "floor"},
        {{350, 50}, "floor"}, {{450, 50}, "floor"},  {{550, 50}, "area"},
        {{742, 142}, "pea"},  {{746, 100}, "floor"}, {{940, 140}, "spot"}};
    for (const auto& [at, name] : cases) EXPECT_EQ(stage.clipAt(at).name(), name) << at.x << ' ' << at.y;
}

TEST_F(StageTest, BoundsHitsAndDragsFollowRotationAndScale) {
    Clip& top = start(R"svg(<g q:name="dial" transform="translate(400 300) scale(2)">
                              <rect q:name="tip" q:hit="" x="90" y="-10" width="20" height="20"/></g>
                            <rect q:name="mark" q:hit="" x="390" y="490" width="20" height="20"/>)svg");
    Clip& tip = top.child("dial.tip");
    EXPECT_FALSE(tip.overlaps(top.child("mark")));
    // The tip's middle is 100 from the dial's centre, or 200 on the stage. A quarter turn takes it
    // from (600, 300) to (400, 500), the middle of the mark. (385, 500) lies in the tip's doubled
    // square but outside the mark.
    top.child("dial").setRotation(90);
    EXPECT_TRUE(tip.overlaps(top.child("mark")));
    EXPECT_EQ(stage.clipAt({385, 500}).name(), "tip");

    tip.startDrag();
    // The pointer is 40 below the dial's centre. Halved by the scale and turned back by 90
    // degrees, that is (20, 0) in the dial's own space. The move after stopDrag() must change
    // nothing.
    stage.move({400, 340});
    tip.stopDrag();
    stage.move({0, 0});
    EXPECT_NEAR(tip.position().x, 20, 1e-9);
    EXPECT_NEAR(tip.position().y, 0, 1e-9);
}

TEST_F(StageTest, AllThatAClipOwnsEndsWithIt) {
    Clip& top = start(R"(<g q:view="one"><g q:name="owner"/></g><g q:view="two"/>)");
    // Holding the clip keeps the object alive, so its timers must end because it left the stage
    // and not because it was destroyed.
    const ClipPtr owner = top.child("owner").shared_from_this();
    owner->after(150ms, [&] { log.push_back("delay"); });
    owner->every(100ms, [&] { log.push_back("tick"); });
    owner->tween(500ms, {.x = 100}, [&] { log.push_back("tween"); });
    owner->onScreen(Event::Press, "note", note("press"));
    // The view changes at 120 ms, after the first tick at 100 and before the delay at 150. The
    // tween's end and the press come later still, and stay silent too.
    top.after(120ms, [&] { top.show("two"); });
    logged();
    stage.advance(1s);
    tap({5, 5});
    EXPECT_THAT(logged(), ElementsAre("tick", "top@2"));
}

TEST_F(StageTest, AStaleTimerIdCancelsNothingAndANewTweenReplacesTheOld) {
    Clip& top = start("");
    const TimerId first = top.after(0ms, [] {});
    stage.advance(0ms);
    logged();
    // The first timer has run by now. Its old id must not hit this newer timer, even if that took
    // over its place.
    top.after(10ms, [&] { log.push_back("delay"); });
    stage.cancel(first);

    top.tween(1s, {.x = 1000, .alpha = 0}, [&] { log.push_back("old"); });
    stage.advance(500ms);
    // Halfway in time the easing has covered three quarters, so alpha stands at 0.25. The new
    // tween names only x, so alpha stays there, and the old tween's closing action is not run.
    top.tween(100ms, {.x = -0.1}, [&] { log.push_back("new"); });
    stage.advance(2s);
    EXPECT_THAT(logged(), ElementsAre("delay", "new"));
    // The tween must end on its exact target, not on a sum of steps that comes close.
    EXPECT_EQ(top.position().x, -0.1);
    EXPECT_EQ(top.alpha(), 0.25);

    stage.takeChanged();
    // Setting the value it already has must not mark the stage as changed, or it would be drawn
    // again for nothing.
    top.setAlpha(0.25);
    stage.advance(10s);
    EXPECT_FALSE(stage.takeChanged());
}

TEST_F(StageTest, ThePicturesToComeAreThoseOfPlayingClipsInTheOrderTheyShow) {
    // Each square is known by its middle on the stage: "200,100@1" shows on the next frame of its clip.
    Clip& top = start(R"svg(<g q:name="reel" q:frames="6" q:stop="5">
                           <rect q:on="1" x="90" y="90" width="20" height="20" fill="#c33"/>
                           <rect q:on="2" x="190" y="90" width="20" height="20" fill="#3c3"/>
                           <rect q:on="3-4" x="290" y="90" width="20" height="20" fill="#33c"/>
                           <g q:on="4" q:name="leaf" q:frames="2">
                             <rect x="390" y="90" width="20" height="20" fill="#cc3"/>
                             <rect q:on="2" x="490" y="90" width="20" height="20" fill="#3cc"/></g>
                           <rect q:on="6" x="590" y="90" width="20" height="20" fill="#c3c"/></g>
                         <g transform="translate(0 300)"><g q:name="loop" q:frames="3">
                           <rect q:for="i=1..3" q:on="{i}" x="{i*100-10}" y="90" width="20" height="20"
                                 fill="#963"/>
                           <rect q:on="1 3" x="590" y="90" width="20" height="20" fill="#369"/></g></g>)svg");
    Clip& reel = top.child("reel");
    Clip& loop = top.child("loop");
    // Turns the foreseen pictures into text, in the order displayList() gives them. The middle of
    // an image is taken through its own transform and rounded, so nested and moved clips are
    // compared in stage coordinates.
    const auto coming = [&](int frames) {
        std::vector<Coming> pictures;
        displayList(stage.root(), frames, pictures);
        std::vector<std::string> seen;
        for (const Coming& picture : pictures) {
            const Point middle =
                picture.toStage(Point{picture.image->width / 2.0, picture.image->height / 2.0});
            seen.push_back(std::to_string(std::lround(middle.x)) + ',' +
                           std::to_string(std::lround(middle.y)) + '@' + std::to_string(picture.ahead));
        }
        return seen;
    };
    EXPECT_THAT(coming(10), IsEmpty()) << "a stopped clip brings nothing";

    // Unless it is set to play: from the frame on which that starts, up to the stop, once within the frames
    // foreseen. What it shows now does not come anew, and a play that was called off brings nothing.
    const auto frames = [&](int count) { return stage::Ms(count * 1000 / reel.frameRate()); };
    // The start is six frames away, so looking five ahead finds nothing. Looking seven ahead finds
    // frame 3 at the sixth and frame 4 at the seventh.
    const TimerId play = reel.playAfter(frames(6), 3);
    EXPECT_THAT(coming(5), IsEmpty());
    EXPECT_THAT(coming(7), ElementsAre("300,100@6", "400,100@7"));
    // Three frames are exactly 125 ms at this rate, so no rounding shifts the count: what was six
    // ahead is now three.
    stage.advance(frames(3));
    EXPECT_THAT(coming(10), ElementsAre("300,100@3", "400,100@4"));
    stage.cancel(play);
    EXPECT_THAT(coming(10), IsEmpty());
    reel.playAfter(frames(3), 2);
    stage.advance(frames(3));
    EXPECT_EQ(reel.frame(), 2);
    EXPECT_THAT(coming(10), ElementsAre("300,100@1", "400,100@2")) << "once it plays, as any playing clip";
    reel.show(1);

    // Up to the stop, with the leaf that frame 4 brings at its first frame; what stays from frame 3 is there.
    reel.play(1);
    EXPECT_THAT(coming(10), ElementsAre("200,100@1", "300,100@2", "400,100@3"));
    EXPECT_THAT(coming(2), ElementsAre("200,100@1", "300,100@2"));
    // Round the loop to the stop.
    reel.play(6);
    // From frame 6 the loop passes 1, 2, 3 and 4 and halts on 5, which has no square of its own.
    // The six frames left of the ten asked for add nothing.
    EXPECT_THAT(coming(10), ElementsAre("100,100@1", "200,100@2", "300,100@3", "400,100@4"));

    // A clip inside another, placed as it is drawn, round its loop until it is back where it is: what stands
    // on its last frame and its first does not come anew. Two clips that play give their pictures frame by
    // frame.
    reel.show(4);
    loop.play(2);
    EXPECT_THAT(coming(10), ElementsAre("300,400@1", "600,400@1", "100,400@2"));
    reel.play(1);
    EXPECT_THAT(coming(2), ElementsAre("200,100@1", "300,400@1", "600,400@1", "300,100@2", "100,400@2"));

    // A playing clip inside a stopped one.
    reel.show(4);
    loop.stop();
    // The leaf has two frames and is on the first, so its second is one frame ahead though the
    // reel around it stands still.
    reel.child("leaf").play(1);
    EXPECT_THAT(coming(10), ElementsAre("500,100@1"));

    // A hidden clip brings nothing, nor does one that plays off the screen.
    reel.setVisible(false);
    EXPECT_THAT(coming(10), IsEmpty());
    reel.setVisible(true);
    reel.setPosition({2000, 0});
    EXPECT_THAT(coming(10), IsEmpty());
}

}  // namespace
