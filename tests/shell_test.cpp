/*
 * Plays the game through written lines such as "press play_btn" and checks what the shell shows,
 * counts, stores and sounds. A line that cannot be carried out throws, and some tests rely on
 * that. Shell runs on the ordinary kit, Package adds a level that comes from a server folder with
 * a digest, and LatePacks holds a fetch open until the test answers it. Scores leaves the screens
 * out and drives shell::Progress against a record in memory. Many waits sit just past or just
 * short of a limit, so their exact lengths matter.
 */
#include "platform/digest.h"
#include "rooms/framework/steps.h"
#include "rooms/level6/level6.h"
#include "shell/level_package.h"
#include "shell/random_number.h"
#include "tests/play.h"
#include "tests/scratch.h"

namespace {

using namespace std::chrono_literals;
using shell::Record;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Shell : public Play {
protected:
    // The path is looked up afresh at each call, with dots between nested clips, so no reference
    // outlives a change of screen.
    stage::Clip& screen(std::string_view path) { return session().main().clip().child(path); }
    int seconds(int level) { return session().main().progress().slot(level).timeCount; }
};

TEST_F(Shell, ThePreloaderTakesAHundredFramesAndASecond) {
    // At 60 frames a second, a hundred frames take 1667 ms and the further second ends at 2667 ms.
    // The checks stand on either side, at 2660 and 2690 ms.
    play("wait 2660");
    EXPECT_EQ(session().main().clip().frame(), 1);
    EXPECT_EQ(session().notes().tunesPlaying, 0);
    play("wait 30\n expect screen playPage");
    EXPECT_EQ(session().notes().tunesPlaying, 1);
}

TEST_F(Shell, ThePreloaderCountsWhatHasComeOfTheShellsPackAPointAFrame) {
    // The shell's pack as it streams in: its first screen shows while the rest comes.
    struct Streaming : replay::Kit {
        // Only the shell's pack is partly loaded; the others report themselves complete.
        double loaded(const std::string& name) const override { return name == "shell" ? share : 1; }
        double share = 0;
    } streaming;
    replay::Session session(streaming);
    const int rate = streaming.pack("shell")->frameRate();
    // Multiplying before dividing keeps the rounding below one millisecond for the whole wait, not
    // for each frame.
    const auto frames = [rate](int count) { return stage::Ms(count * 1000 / rate); };

    streaming.share = 0.304;  // 30 points: they are counted by frame 30, and then held for as long as needed
    session.wait(frames(400));
    EXPECT_EQ(session.main().clip().frame(), 1);
    streaming.share = 0.995;  // rounded up to a hundred, which takes seventy frames more
    // From 30 points, 65 frames reach 95. The next ten pass 100, but the closing second still
    // holds the first screen. Were 0.995 rounded down to 99, the count would stick and the play
    // page would not come.
    session.wait(frames(65));
    EXPECT_EQ(session.main().clip().frame(), 1);
    session.wait(frames(10));
    EXPECT_EQ(session.main().clip().frame(), 1);
    session.wait(1000ms);
    EXPECT_EQ(session.screen(), "playPage");
}

TEST_F(Shell, TheLevelSelectOpensOnTheLastLevelsPageAndTurnsOnePageAtATime) {
    const auto stripX = [this] { return screen("coml.comlevel").position().x; };
    play("wait 3000\n press play_btn");
    EXPECT_EQ(stripX(), -6000);
    // Pages lie 1000 apart. -7000 is one end of the strip, so the button that leads further is
    // hidden there.
    play("press prevlevel\n wait 1000");
    EXPECT_EQ(stripX(), -7000);
    EXPECT_FALSE(screen("prevlevel").visible());

    // A turn takes a second. The press at 999 ms falls within it and is dropped, so the strip
    // moves one page and not two.
    play("press nextlevel\n wait 999\n press nextlevel\n wait 2000");
    EXPECT_EQ(stripX(), -6000);
    // Six presses go from -6000 by way of -1000 to the other end, which rests at 60 and not at 0.
    for (int page = 7; page > 1; --page) play("press nextlevel\n wait 1000");
    EXPECT_EQ(stripX(), 60);
    EXPECT_FALSE(screen("nextlevel").visible());

    // After level 6 the strip opens at -2000, not at the -6000 of a fresh game.
    play("level 6\n click options\n wait 500\n click levelSelectBtn\n expect screen levelpage");
    EXPECT_EQ(stripX(), -2000);
}

TEST_F(Shell, LevelsBeyondAStoredCountAreLocked) {
    // With a stored count of 5, level 6 is the first beyond it. The refusal must leave the player
    // on the level select.
    replay::Session limited(kit, {{"selectCnt", 5}});
    replay::Player player(limited);
    EXPECT_THROW(player.chooseLevel(6), replay::Blocked);
    EXPECT_EQ(limited.screen(), "levelpage");
    EXPECT_EQ(limited.main().clip().child("coml.comlevel.levl5").frame(), 2);
}

TEST_F(Shell, TheOptionsPanelPausesTheSlotAndNeverLeavesTwoTimersOnIt) {
    // The slot has 2 seconds when the panel opens and must still have 2 after five more.
    play("level 6\n wait 2010\n click options\n wait 5000");
    EXPECT_EQ(seconds(6), 2);
    EXPECT_THROW(play("press hit14"), std::runtime_error);
    // The second close must not start a second timer. One timer gives 2 + 3 = 5 seconds, where two
    // would give 8.
    play("click walk_mc\n click closeOp\n click closeOp\n wait 3000");
    EXPECT_EQ(seconds(6), 5);
    EXPECT_THAT(session().notes().links, ElementsAre(kit.settings.walkthroughs.at(6)));

    // Unless the route stays in one game, "level" begins a new one, so the count starts from 0
    // again and not from 5.
    play("level 6\n click options\n wait 5000");
    EXPECT_EQ(seconds(6), 0) << "the room started behind the open panel";
}

TEST_F(Shell, ARoomAndAllItsDelaysEndWhenTheLevelScreenIsLeft) {
    playUpTo(6, "wait 2300");
    // A weak pointer, so that the test itself does not keep the room alive.
    const std::weak_ptr<stage::Clip> left = room().clip().weak_from_this();
    play("click options\n wait 500\n click menuBtn");
    const int counted = seconds(6);
    // Ten seconds give a delay or timer left over from the room time to run and be noticed in the
    // record or the slot.
    play("wait 10000\n expect screen playPage");
    EXPECT_TRUE(left.expired());
    EXPECT_THAT(session().notes().record, IsEmpty());
    EXPECT_EQ(seconds(6), counted);

    route.stayInOneGame();
    // In the same game the slot goes on from its earlier count, so one more second adds one.
    play("level 6\n wait 1010\n press hit14");
    EXPECT_EQ(seconds(6), counted + 1);
}

TEST_F(Shell, AReplayShowsTheFirstScore) {
    route.stayInOneGame();
    play(winningRoute(6));
    // A copy, taken before the replay has its chance to alter the record.
    const Record first = session().notes().record;
    play("press nextbtnn");
    play(winningRoute(6));
    EXPECT_EQ(session().notes().record, first);
    EXPECT_EQ(screen("levelscore_txt").text(), std::to_string(first.at("gameScore6")));
}

TEST_F(Shell, TheGameEndTotalsFourteenSlotsAndIgnoresTheFocus) {
    // Slots 15 and 16 hold values that must stay out of the totals. Slots 1 and 14 give 3600 + 125
    // = 3725 seconds, shown as 62:05 with no hours, and 5 + 7 = 12 points.
    replay::Session game(kit, {{"gameScore1", 5},
                               {"timeCount1", 3600},
                               {"gameScore14", 7},
                               {"timeCount14", 125},
                               {"gameScore15", 100},
                               {"timeCount16", 100}});
    game.wait(3s);
    game.main().clip().show("scorepage");
    EXPECT_EQ(game.main().clip().child("totaltime_mc").text(), "62:05");
    EXPECT_EQ(game.main().clip().child("totalscore_mc").text(), "12");
    // On this page losing the focus leaves the tune playing, unlike in a level, where the next
    // test expects it to stop.
    game.main().onDeactivate();
    EXPECT_EQ(game.notes().tunesPlaying, 1);

    replay::Player player(game);
    // Again_btn comes last because it leaves the page that holds the other two.
    for (const char* button : {"Rate_mc", "more_btn", "Again_btn"}) player.press(button);
    EXPECT_THAT(game.notes().links, ElementsAre(kit.settings.gamePage, kit.settings.makerPage));
    EXPECT_EQ(game.screen(), "playPage");
}

TEST_F(Shell, TheTunePlaysOnceOrNotAtAll) {
    const auto tunes = [this] { return session().notes().tunesPlaying; };
    play("level 6");
    // The tune is already playing, so a further activation must not start a second one; the count
    // would then be 2.
    session().main().onActivate();
    EXPECT_EQ(tunes(), 1);
    session().main().onDeactivate();
    EXPECT_EQ(tunes(), 0);
    session().main().onActivate();
    EXPECT_EQ(tunes(), 1);

    route.stayInOneGame();
    // Once switched off, the tune must stay off through a return to the menu, a new activation and
    // another level.
    play("click options\n wait 500\n click sound\n click menuBtn");
    session().main().onActivate();
    EXPECT_EQ(tunes(), 0);
    play("level 6\n click options\n wait 500");
    // The panel opened in the new level must show the switch as it was left.
    EXPECT_EQ(screen("optionsPanel.sound").frame(), 2);
    play("click sound");
    EXPECT_EQ(tunes(), 1);
}

TEST_F(Shell, TheBackKeyAsksBeforeLeaving) {
    play("wait 3000");
    // The question must work on the first screen and again after play_btn. Pressing play_btn also
    // shows that the refused question is out of the way.
    session().main().handleKeys();
    play("press no_btn\n wait 700\n press play_btn");
    session().main().handleKeys();
    play("press no_btn\n wait 300");
    // This question comes 300 ms after a refusal. Whatever the earlier one still has to finish
    // must not take the new one away, so yes_btn is pressed a second later.
    session().main().handleKeys();
    play("wait 1000");
    EXPECT_FALSE(session().notes().exited);
    play("press yes_btn");
    EXPECT_TRUE(session().notes().exited);
    EXPECT_EQ(session().notes().tunesPlaying, 0);
}

TEST_F(Shell, ARequestShowsACardOrLoadsOneAndATapClosesIt) {
    kit.settings = kit.folder.settings();
    const auto card = [this] { return session().stage().root().child("ads.house-interstitial").visible(); };
    // Opening the panel makes the request. The first finds no card and loads one, the second shows
    // it, and after the tap the third has to load again.
    play("level 6\n click options\n wait 500");
    EXPECT_FALSE(card());
    play("click closeOp\n click options\n wait 500");
    EXPECT_TRUE(card());
    play("tap 20 20\n click closeOp\n click options");
    EXPECT_FALSE(card());
    EXPECT_EQ(session().stage().clipAt({640, 680}).name(), "house-banner");

    // The new game begun by the next line has no banner, so the same point belongs to the room
    // again.
    kit.settings.bannerUnit.clear();
    play("level 6");
    EXPECT_TRUE(session().stage().clipAt({640, 680}).isInside(room().clip()));
}

/// Serves level 6's pack as the package of level 13.
class Package : public Shell {
protected:
    Package() {
        serve(*platform::readFile(kit.folder.path() / "level6.pack", stage::Pack::MaxBytes));
        // The pack still names the class "level6", so that entry is replaced by one whose plan
        // counts for level 13. Time and score then go to slot 13.
        kit.rooms["level6"] = rooms::roomClass([] {
            rooms::Plan plan = rooms::level6::plan();
            plan.level = 13;
            return plan;
        });
    }

    // The digest is taken from the same bytes, so whatever is served passes that check. A test
    // that wants a mismatch must change the digest after this call.
    void serve(const std::string& bytes) {
        server.write("games/quillmoor/level13.pack", bytes);
        kit.settings.levelServer =
            platform::GameFolder(server.path()).settings(kit.folder.path() / "settings.json").levelServer;
        kit.settings.digests[13] = platform::sha256(bytes);
    }

    // Starting the level must throw with the given reason, leave the loader showing and count no
    // time. It ends on the level select, so a test can call it again for the next fault.
    void expectOnlyTheIndicator(const std::string& reason) {
        EXPECT_THAT([this] { play("level 13"); },
                    testing::ThrowsMessage<std::runtime_error>(HasSubstr(reason)));
        play("wait 3000");
        EXPECT_TRUE(screen("loader_mc").visible());
        // The first call clears the flag, so the second reports just the last quiet second.
        EXPECT_EQ(seconds(13), 0);
        // It rests, so that nothing needs drawing again.
        session().stage().takeChanged();
        play("wait 1000");
        EXPECT_FALSE(session().stage().takeChanged()) << reason;
        play("click options\n wait 500\n click levelSelectBtn\n expect screen levelpage");
    }

    Scratch server;
};

TEST_F(Package, IsPlayableAndRunsItsOwnSlotOnly) {
    play("level 13\n wait 2010\n press hit1\n press aa\n press thing1\n expect bar 1");
    // Slot 1 is checked as well, since time must go to the slot of the plan's level and nowhere
    // else.
    EXPECT_EQ(seconds(13), 2);
    EXPECT_EQ(seconds(1), 0);
}

TEST_F(Package, ThatCannotBeTrustedLeavesTheLoadingIndicator) {
    // The faults go step by step deeper: the digest, the archive, the class, the room and its art.
    // Each later serve() renews the digest, so the check before no longer hides the one being
    // tested.
    kit.settings.digests[13] = platform::sha256("something else");
    expectOnlyTheIndicator("wrong digest");
    kit.settings.digests.erase(13);
    expectOnlyTheIndicator("no digest");
    serve("not a pack");
    expectOnlyTheIndicator("not an archive");
    serve(server.bake("", R"(q:class="level99")"));
    expectOnlyTheIndicator("unknown class");
    serve(server.bake(""));
    expectOnlyTheIndicator("no room");
    // The class is known here, but the pack is empty, so the room fails on art it needs.
    serve(server.bake("", R"(q:class="level6")"));
    expectOnlyTheIndicator("storagedevice");
    remove_all(server.path() / "games");
    expectOnlyTheIndicator("download failed");
}

TEST_F(Package, ThatArrivesAfterItsScreenWasLeftIsDropped) {
    play("wait 3000\n press play_btn\n press levl13\n click options");
    session().stage().advance(600ms);  // Unlike a wait, this does not let the download finish.
    // The wait gives the download time to finish after its screen is gone. It must neither place a
    // room nor leave a message in the trace.
    play("click menuBtn\n wait 1000\n expect screen playPage");
    EXPECT_FALSE(session().inRoom());
    EXPECT_THAT(session().notes().trace, IsEmpty());
}

/// The rooms' packs come only when the test hands them over, as they do from a slow server.
class LatePacks : public testing::Test {
protected:
    class Kit final : public replay::Kit {
    public:
        void fetch(const std::string& name, Done done) override { asked = {name, std::move(done)}; }
        void cancel() override { asked = {}; }
        // `asked` is emptied before the callback runs. A fetch started from within the callback is
        // then kept, and a cancel cannot destroy the function while it is running.
        void answer(Result result) { std::exchange(asked, {}).second(std::move(result)); }

        std::pair<std::string, Done> asked;
    };

    // Choosing the level throws because no room appears while the fetch is open. Each test
    // therefore begins with level 6 chosen and its request waiting.
    LatePacks() {
        EXPECT_THAT([this] { route.play("level 6"); },
                    testing::ThrowsMessage<std::runtime_error>(HasSubstr("no room appears")));
        EXPECT_EQ(kit.asked.first, "level6");
    }

    stage::Clip& screen(std::string_view path) { return route.session().main().clip().child(path); }
    void expectTheIndicatorAlone() {
        route.play("wait 3000");
        EXPECT_FALSE(route.session().inRoom());
        EXPECT_TRUE(screen("loader_mc").visible());
        EXPECT_EQ(route.session().main().progress().slot(6).timeCount, 0);
    }

    // The route refers to the kit, so the kit is declared first and destroyed last.
    Kit kit;
    replay::Route route{kit};
};

TEST_F(LatePacks, ARoomIsPlacedWhenItsPackArrives) {
    expectTheIndicatorAlone();
    // The room must be there as soon as the answer is given, with no wait. Its time starts then:
    // the three seconds spent waiting are not in the 2 counted below.
    kit.answer({.pack = kit.pack("level6")});
    EXPECT_TRUE(route.session().inRoom());
    route.play("wait 2010");
    EXPECT_EQ(route.session().main().progress().slot(6).timeCount, 2);
    EXPECT_THAT(route.session().notes().trace, IsEmpty());
}

TEST_F(LatePacks, AFailedFetchLeavesTheLevelSelectReachable) {
    kit.answer({.error = "level6.pack cannot be fetched: the server answered 404"});
    expectTheIndicatorAlone();
    EXPECT_THAT(route.session().notes().trace,
                ElementsAre("level 6: level6.pack cannot be fetched: the server answered 404"));
    route.play("click options\n wait 500\n click levelSelectBtn\n expect screen levelpage");
}

TEST_F(LatePacks, AFetchEndsWithItsScreen) {
    route.play("click options\n wait 500\n click menuBtn\n expect screen playPage");
    // An empty callback shows that leaving the screen cancelled the fetch, so a late answer has
    // nothing to call.
    EXPECT_FALSE(kit.asked.second);
}

// The fixture is itself the record store. Progress is built at the first call of progress(), so a
// test that needs a stored record must fill `record` before that.
class Scores : public testing::Test, private shell::RecordStore {
protected:
    shell::Progress& progress() {
        // The cast has to be made here: the base is private, and std::optional could not convert
        // to it.
        return progress_ ? *progress_ : progress_.emplace(stage.root(), static_cast<RecordStore&>(*this));
    }

    void spend(int level, std::chrono::seconds time) {
        progress().start(level);
        stage.advance(time);
        progress().stop(level);
    }
    void finish(int level) {
        // The score is worked out first and incFunc() follows. Tests that call scoreFunc() alone
        // look at the state between the two.
        progress().scoreFunc(level);
        progress().incFunc(level);
    }

    stage::Stage stage;
    Record record;

private:
    Record load() override { return record; }
    void flush(const Record& written) override { record = written; }

    std::optional<shell::Progress> progress_;
};

TEST_F(Scores, FallWithTheTime) {
    // The score is 5000000 divided by the seconds and rounded down: 7 seconds give 714285. No time
    // at all gives 0 instead of a division by zero, and a score of 0 is not stored.
    const std::array<int, 3> cases[] = {
        {1, 0, 0}, {2, 1, 5000000}, {3, 7, 714285}, {4, 180, 27777}, {5, 3600, 1388}};
    for (const auto [level, seconds, score] : cases) {
        spend(level, std::chrono::seconds(seconds));
        finish(level);
        EXPECT_EQ(progress().slot(level).gameScore, score);
        EXPECT_EQ(record.contains("gameScore" + std::to_string(level)), score > 0);
    }
}

TEST_F(Scores, TheTimeOfAnAbandonedLevelIsNotStored) {
    spend(7, 40s);
    spend(6, 100s);
    finish(6);
    // Finishing level 6 writes the record, but the 40 seconds of the unfinished level 7 must not
    // go with it. They stay in the slot, so ten more make 50 and a score of 100000.
    EXPECT_EQ(record, (Record{{"gameScore6", 50000}, {"timeCount6", 100}}));
    spend(7, 10s);
    finish(7);
    EXPECT_EQ(record.at("gameScore7"), 100000);
    EXPECT_EQ(record.at("timeCount7"), 50);
}

TEST_F(Scores, AReplayCountsOnFromTheRecordAndChangesNothing) {
    const Record first = record = {{"gameScore6", 50000}, {"timeCount6", 100}};
    spend(6, 80s);
    progress().scoreFunc(6);
    // The stored 100 seconds and the new 80 make 180, hence 27777. incFunc() then puts the slot
    // back to 100 and leaves the record alone.
    EXPECT_EQ(progress().slot(6).gameScore, 27777);
    progress().incFunc(6);
    EXPECT_EQ(record, first);
    EXPECT_EQ(progress().slot(6).timeCount, 100);
}

TEST_F(Scores, Level12IsWrittenByItsScoreAlone) {
    spend(12, 100s);
    // No incFunc() follows here, yet both values must be stored.
    progress().scoreFunc(12);
    EXPECT_EQ(record, (Record{{"gameScore12", 50000}, {"timeCount12", 100}}));
}

TEST_F(Scores, AStoredCountRisesToTheLevelAfterTheOnePlayed) {
    record = {{"selectCnt", 3}};
    // Level 5 lifts the count from 3 to 6, level 2 must not lower it, and level 14 lifts it to 15.
    // No time is spent, so the count rises even with a score of 0.
    for (const auto& [level, count] : {std::pair{5, 6}, {2, 6}, {14, 15}}) {
        finish(level);
        EXPECT_EQ(record.at("selectCnt"), count);
    }
}

TEST(Shuffle, DrawsWithUnevenOdds) {
    const auto deal = [](int low, int high, double draw) {
        return nature::randomNumber::generateRandom(low, high, [draw] { return draw; });
    };
    // The draw is the same for each pick. For the first of three numbers the ends take a quarter
    // of the range each and the middle takes half, so the order changes at 0.25 and 0.75.
    EXPECT_THAT(deal(1, 3, 0.249), ElementsAre(1, 2, 3));
    EXPECT_THAT(deal(1, 3, 0.25), ElementsAre(2, 1, 3));
    EXPECT_THAT(deal(1, 3, 0.749), ElementsAre(2, 3, 1));
    EXPECT_THAT(deal(1, 3, 0.75), ElementsAre(3, 2, 1));
    // With low above high there is nothing to deal, and the result is empty.
    EXPECT_THAT(deal(2, 1, 0.5), IsEmpty());
}

}  // namespace
