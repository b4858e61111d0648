/*
 * Plays level 7 and checks its timed runs, its puzzles and the cover that blocks the room
 * meanwhile. The puzzle tests take windows, gates and starting tiles from the level's pack, so
 * they follow its numbers and do not repeat them. The barometer is worked by holding a press until
 * the needle shows a given frame, the other puzzles by scripted presses. The last test rebuilds
 * the pack itself: it unpacks the archive, empties one solution, packs it again in a scratch
 * folder and points the kit there before the level is played.
 */
#include "rooms/level7/level7.h"

#include <zip.h>

#include <nlohmann/json.hpp>

#include "tests/play.h"
#include "tests/scratch.h"
#include "tools/bake/pack_writer.h"

namespace {

using namespace std::chrono_literals;

/// The files of a zip archive.
std::map<std::string, std::string> unpack(const std::string& bytes) {
    zip_error_t error;
    // The 0 tells libzip not to free the buffer, so bytes must stay alive for as long as the
    // archive is open, which here is until the function returns.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    // Discarding closes the archive without writing anything. If opening gave null, the pointer
    // does not call it.
    const std::unique_ptr<zip_t, decltype(&zip_discard)> zip(zip_open_from_source(source, ZIP_RDONLY, &error),
                                                             zip_discard);
    if (!zip) throw std::runtime_error("not an archive");
    std::map<std::string, std::string> files;
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip.get(), 0); ++i) {
        zip_stat_t entry;
        zip_stat_index(zip.get(), i, 0, &entry);
        std::string& content = files[entry.name];
        // zip_fread fills memory that must already be there, so the string first takes the
        // unpacked size of the entry.
        content.resize(entry.size);
        const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(zip.get(), i, 0),
                                                                      zip_fclose);
        zip_fread(file.get(), content.data(), content.size());
    }
    return files;
}

class Level7 : public Play {
protected:
    const std::vector<int>& data(const std::string& name) { return room().clip().pack()->data(name); }
    bool covered() { return clip("stop_mc").visible(); }

    /// Holds the barometer's bellows until the needle's run shows a frame.
    void holdUntil(int frame) {
        const stage::Clip& run = clip("degree.quickpuz.a1");
        // The condition asks for the exact frame, so callers must name one that the run really
        // shows.
        route.player().hold(route.player().aim(clip("degree.quickpuz.a1.ball")),
                            [&] { return run.frame() == frame; });
    }
    /// Counts the glowing lamps, and checks that just those look lit and that the needle rests on the
    /// weather of the last of them.
    int lampsLit() {
        stage::Clip& run = clip("degree.quickpuz.a1");
        int lit = 0;
        for (int step = 1; step <= 5; ++step) {
            const stage::Clip& lamp = run.child("a", step);
            lit += lamp.glow().has_value();
            EXPECT_EQ(lamp.frame(), lamp.glow() ? 2 : 1) << "lamp " << step;
        }
        // The resting needle can be compared only while the run stands at frame 1. Its frames
        // start with the one for no lamp, so two lamps lit mean frame 3.
        if (run.frame() == 1) {
            EXPECT_EQ(run.child("rest").frame(), lit + 1);
        }
        return lit;
    }

    // Steps count from 1 and the list from 0: gate(1) reads the first entry, and if that were 5
    // the result would be g5. A step of 0 or one past the end makes at throw.
    std::string gate(int step) { return "g" + std::to_string(data("keywaypuz").at(step - 1)); }
};

TEST_F(Level7, AUsedKeyholeOrAnOpenPadlockTakesNoSecondKey) {
    playUpTo(7, "press g6");
    play("press g5\n select 14\n press key1\n wait 800\n expect bar 15 14");

    playUpTo(7, "press hitstobj20");
    play("press lock1\n wait 800");
    // The count shown with the icon stays at 2, so the second press on the open padlock spent no
    // key.
    EXPECT_EQ(clip("storagedevice.stobj19.txt3").text(), "2");
}

TEST_F(Level7, TheInsectCaseOpensBeforeItsSketchIsFoundAndTheSketchStillGoes) {
    // The case is solved and emptied of 5 and 6 before 4 is picked up at all. Selecting 4 and
    // closing its panel must still take it out of the bar.
    play(
        "level 7\n wait 10\n press hit1\n press thing1\n press back_btn\n press hit2\n press aa1\n press "
        "thing3\n"
        "press back_btn\n press hit3\n press d5\n select 3\n press hitstobj10\n solve puz\n wait 300\n "
        "expect bar 1\n"
        "press thing5\n press thing6\n press back_btn\n press hit4\n press bottle.a1\n press thing4\n"
        "expect bar 1 5 6 4\n select 4\n wait 500\n click close2\n expect bar 1 5 6");
}

TEST_F(Level7, TheBeetleAnswersOnlyFromTheFirstJumpUntilTheCaseIsSolved) {
    playUpTo(7, "press hitstobj10");
    play("press hitstobj10\n wait 999");
    EXPECT_FALSE(replay::isControl(clip("insects.puz.r1")));
    play("solve puz");
    EXPECT_FALSE(replay::isControl(clip("insects.puz.r1")));
    // Solving must leave no tile glowing, since the tiles no longer take a press that could put a
    // glow out.
    clip("insects.puz").forEach([](stage::Clip& tile) { EXPECT_FALSE(tile.glow()); });
}

TEST_F(Level7, TheRowansDelayedFinishLeavesItsCopyOnTheWallAlone) {
    playUpTo(7, "press hitstobj4");
    const int before = adverts();
    play("press hitstobj4\n press back_btn\n wait 400");
    EXPECT_EQ(clip("ball").frame(), 3);
    EXPECT_EQ(adverts(), before + 1);
    play("press hit9\n press thing11\n expect bar 2 8 9 11");
}

TEST_F(Level7, ADoorsRunSetsItsFlagHalfWayAndLeavesItsCoverToTheHall) {
    playUpTo(7, "press hitstobj8");
    // The flag is due by 400 and the view changes at 400 + 399 + 1 = 800. The cover must last
    // until that change and go with it.
    play("wait 10\n press hitstobj8\n wait 400\n expect flag open8\n wait 399\n expect view zoom38");
    EXPECT_TRUE(covered());
    play("wait 1\n expect view bg1");
    EXPECT_FALSE(covered());
}

TEST_F(Level7, TheBarometerCountsBothEndsOfAWindowAndAMissLosesEveryStep) {
    playUpTo(7, "solve quickpuz");
    // The list holds two frames for each step, the first and the last of its window: entries 0 and
    // 1 belong to step 1, 2 and 3 to step 2, 4 and 5 to step 3.
    const std::vector<int>& windows = data("quickpuz");
    // Just past the third window, and in that of a step already made.
    for (const int miss : {windows[5] + 1, windows[0]}) {
        // This stops on the first frame of window 1, the next line on the last frame of window 2,
        // so both edges are shown to count.
        holdUntil(windows[0]);
        holdUntil(windows[3]);
        EXPECT_EQ(lampsLit(), 2);
        holdUntil(miss);
        EXPECT_EQ(lampsLit(), 0);
    }
}

TEST_F(Level7, TheBarometerWantsItsLogbookRead) {
    playUpTo(7, "select 9");
    play("press hit20\n select 18\n press hitstobj22\n solve quickpuz\n wait 400");
    // All five lamps are lit, yet the flag stays unset because the logbook is unread. Reading it
    // does not make the finished run count: the lamps go out and the puzzle has to be solved anew.
    EXPECT_EQ(lampsLit(), 5);
    EXPECT_FALSE(room().is("open25"));
    play("select 9\n wait 500\n press d4\n click close3\n wait 1000");
    EXPECT_EQ(lampsLit(), 0);
    play("solve quickpuz\n wait 400\n press thing12\n expect bar 2 12");
}

TEST_F(Level7, ASlipOnTheCablewayPutsOutItsGlowsAMomentLater) {
    playUpTo(7, "solve keywaypuz");
    // Going from gate 1 to gate 3 leaves out gate 2, which is the slip. The first glow lasts to
    // 299 and is gone at 300.
    play("wait 0\n press " + gate(1) + "\n press " + gate(3) + "\n wait 299");
    EXPECT_TRUE(clip("way.puz." + gate(1)).glow());
    play("wait 1");
    EXPECT_FALSE(clip("way.puz." + gate(1)).glow());
    // Steps 2 to 9 are all made in order, but the slip lost step 1, so they must not open
    // anything.
    for (int step = 2; step <= 9; ++step) play("press " + gate(step));
    EXPECT_FALSE(room().is("open13"));
}

TEST_F(Level7, TheCarRunsOnceUnderTheCoverHoweverOftenTheCablewaySucceeds) {
    playUpTo(7, "solve keywaypuz");
    const int before = adverts();
    // The press on g1 falls 500 after the solution, while the car is under way. It may bring a
    // second advert but must not start the run again.
    play("solve keywaypuz\n wait 500\n press g1\n wait 600");
    EXPECT_EQ(adverts(), before + 2);
    EXPECT_EQ(clip("way.puz.key").frame(), 3);
    // By now 500 + 600 + 5499 = 6599 have passed since the puzzle was solved and the cover still
    // stands; 1 later f1 takes a press.
    play("wait 5499");
    EXPECT_TRUE(covered());
    play("wait 1\n press f1\n expect view zoom40");
}

TEST_F(Level7, TheHutStandsOpenWithoutACoverIfTheCablewayIsLeftAsItIsSolved) {
    playUpTo(7, "solve keywaypuz");
    play("solve keywaypuz\n press back_btn\n wait 600\n expect view zoom1");
    // After 600 everything already shows its final state, though the watched run keeps the cover
    // up far longer. Leaving the view cuts the run short instead of hiding it.
    EXPECT_EQ(clip("way.lock1").frame(), 4);
    EXPECT_FALSE(clip("way.puz.key").visible());
    EXPECT_TRUE(clip("way.puz.g5").glow());
    EXPECT_FALSE(covered());
}

TEST_F(Level7, AChaletTilePressedTwiceEndsItsPair) {
    playUpTo(7, "solve homepuz");
    const std::vector<int>& start = data("homepuz.start");
    // The second press on g1 ends the pair without a change. If g1 were still waiting, g2 would
    // trade places with it; instead g2 and g3 trade, so g2 shows the third starting frame and g3
    // the second.
    play("press tiles.g1\n press tiles.g1\n press tiles.g2\n press tiles.g3");
    EXPECT_EQ(clip("tiles.g1").frame(), start[0]);
    EXPECT_EQ(clip("tiles.g2").frame(), start[2]);
    EXPECT_EQ(clip("tiles.g3").frame(), start[1]);
}

TEST_F(Level7, TheIceMeltsWithoutTheCoverAndUnwatched) {
    playUpTo(7, "press hitstobj18");
    play("press hitstobj18\n press back_btn\n press hit19\n press thing17\n wait 2000\n expect bar 17");
}

TEST_F(Level7, TheTinsIconLosesTheKeysThatAreTaken) {
    playUpTo(7, "press pt");
    play(
        "click close4\n wait 1000\n select 17\n wait 500\n press pt\n press key2\n click close4\n expect bar "
        "17 19");
    // Only key2 was taken, so the tin stays in the bar as 17 and its icon still shows the other
    // key.
    EXPECT_TRUE(clip("storagedevice.stobj17.key1").visible());
    EXPECT_FALSE(clip("storagedevice.stobj17.key2").visible());
}

TEST_F(Level7, ARouteToAPuzzleWithoutASolutionSaysSo) {
    // The shipped packs, but with no solution for the chalet tiles.
    const Scratch folder;
    for (const auto& entry : std::filesystem::directory_iterator(kit.folder.path()))
        create_symlink(entry.path(), folder.path() / entry.path().filename());
    std::map<std::string, std::string> files = unpack(folder.read("level7.pack"));
    nlohmann::json manifest = nlohmann::json::parse(files.at("manifest.json"));
    manifest["data"]["homepuz"] = nlohmann::json::array();
    files["manifest.json"] = manifest.dump();
    // The entry is a link to the shipped pack, and writing through it would change that pack. It
    // has to be removed before a real file takes its name.
    remove(folder.path() / "level7.pack");
    folder.write("level7.pack", bake::archive({files.begin(), files.end()}));
    // The kit must be pointed at the folder before playUpTo, so that the level is loaded from the
    // changed pack.
    kit.folder = platform::GameFolder(folder.path());

    playUpTo(7, "solve homepuz");
    // The route stops short of this step, so playUpTo itself passes and the missing solution shows
    // only here.
    EXPECT_THAT([this] { play("solve homepuz"); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("is its solution empty?")));
}

}  // namespace
