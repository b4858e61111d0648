// The art format, judged by what the game's own renderer then shows.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/files.h"
#include "platform/renderer.h"
#include "stage/stage.h"
#include "tests/scratch.h"
#include "tools/bake/formula.h"
#include "tools/bake/pack_writer.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Compares the three colour channels one by one and lets each differ by up to 13, since smoothing
// and rounding shift them a little. The top byte is ignored.
MATCHER_P(IsColour, rgb, "") {
    return std::ranges::all_of(std::array{0, 8, 16}, [&](int shift) {
        return std::abs(int(arg >> shift & 0xff) - int(rgb >> shift & 0xff)) < 14;
    });
}

class Bake : public testing::Test {
protected:
    stage::Clip& show(const std::string& art) {
        return stage.root().add(stage.build(scratch.pack(art), classes));
    }

    /// On a square output, half the stage's width: the stage keeps its shape in the middle.
    unsigned colourAt(int x, int y) {
        const SDL_Surface& picture = canvas.draw(stage.root());
        // The scale is 1/2, so 720 stage units fill 360 of the 640 rows and (640 - 360) / 2 = 140
        // rows stay free above. The pitch counts bytes, hence the division by 4. Stage point (20,
        // 20) is read at row 150, column 10.
        return static_cast<const std::uint32_t*>(picture.pixels)[(140 + y / 2) * picture.pitch / 4 + x / 2];
    }

    Scratch scratch;
    // The table is declared before the stage because it must outlast the clips: members are
    // destroyed in reverse order.
    stage::ClassTable classes{{"Scenery", [](auto&) { return std::make_unique<stage::Behaviour>(); }},
                              {"Other", [](auto&) { return std::make_unique<stage::Behaviour>(); }}};
    stage::Stage stage;
    platform::Canvas canvas{640, 640, platform::GameFolder::ofThisProgram().fonts()};
};

TEST_F(Bake, NamesTheFileAndLineOfAFault) {
    const std::pair<const char*, const char*> cases[] = {
        {R"(<use href="#nowhere"/>)", "nothing has the id 'nowhere'"},
        {R"svg(<rect width="9" height="9" fill="url(#nowhere)"/>)svg", "nothing has the id 'nowhere'"},
        {R"svg(<filter id="f"/><rect width="9" height="9" fill="url(#f)"/>)svg", "no good as fill"},
        {R"(<g q:name="a" q:on="1-2"/><g q:name="a" q:on="2"/>)", "a second instance named 'a'"},
        {R"(<g id="a"/><g id="a"/>)", "is taken"},
        {R"(<filter id="f"><feDropShadow/></filter>)", "<feDropShadow> is not supported"},
        {R"svg(<clipPath id="c"><g/></clipPath><g clip-path="url(#c)"/>)svg", "only plain shapes"},
        {R"(<g q:nmae="a"/>)", "'q:nmae' is not supported"},
        {R"(<text font-family="Arial">a</text>)", "not one that the set-up installs"},
        {R"(<path d="M0 0L5"/>)", "a number is missing"},
        {R"svg(<linearGradient id="g"/><path d="M0 0H9" stroke="url(#g)"/>)svg", "is not drawn"},
        {R"(<g id="loop"><use href="#loop"/></g>)", "use itself"},
        {R"(<rect width="{w}" height="9"/>)", "unknown name 'w'"},
        {R"(<g q:scenery="" q:live="ghost"/>)", "'ghost'"},
        {R"(<g></rect>)", "mismatch"},
    };
    for (const auto& entry : cases) {
        EXPECT_THAT(
            [&] { scratch.bake(std::string("\n\n") + entry.first); },
            ThrowsMessage<bake::SourceError>(AllOf(HasSubstr("art.svg:3: "), HasSubstr(entry.second))));
    }
}

TEST_F(Bake, WorksOutFormulas) {
    const bake::LevelData data{{"lock", {7, 3, 9}}};
    // Lists count from 1, so lock[i] with i = 2 is 3. The name which holds the name of a list and
    // is followed to it: which[3] is 9. A remainder is not negative (-1%4 is 3), pick() goes round
    // (choice 4 of 3 is the first), and .2 of the way from 0 to 255 is 51, or 33 in hex.
    const bake::Scope scope{data, nullptr, {{"i", "2"}, {"which", "lock"}}};
    const std::pair<const char*, const char*> cases[] = {
        {"g{i+1}", "g3"},
        {"{1+2*3-8/4} {-1%4}", "5 3"},
        {"{lock[i]} {which[3]} {place(lock, 9)} {count(lock)}", "3 9 3 3"},
        {"{i > 1 and !(i == 3) ? 'yes' : 'no'}", "yes"},
        {"{pick(4, 'a', 'b', 'c')} {mix(#000, #fff, .2)} {cos(180)}", "a #333333 -1"},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(bake::fillIn(text, scope), value);
    // One past the end of the three numbers must throw rather than wrap as pick() does.
    EXPECT_THROW(bake::fillIn("{lock[4]}", scope), std::invalid_argument);
}

TEST_F(Bake, ACloseUpIsTheRoomUnderANearerCameraWithOnlyItsOwnClipsLive) {
    stage::Clip& room = show(R"(
        <defs><g id="room"><rect width="1136" height="720" fill="#00f"/>
          <g q:name="box" q:follow="open:3"><rect q:for="tone=#f00 #ff0 #0f0" q:on="{index}" x="90" y="90" width="20" height="20" fill="{tone}"/></g>
          <rect q:name="lamp" x="130" y="90" width="20" height="20" fill="#fff"/></g></defs>
        <use q:view="box" href="#room" q:camera="100 100 10" q:live="box:chest:Other"/>
        <use q:view="lamp" href="#room" q:camera="140 100 10" q:live="lamp"/>)");
    // The live entry box:chest:Other gives the box a new name and class in this view. The lamp is
    // not listed there, so it is painted but is no clip.
    EXPECT_EQ(room.child("chest").className(), "Other");
    EXPECT_FALSE(room.find("lamp"));
    room.child("chest").show(2);
    // The camera puts room point (100, 100) at (568, 360) and enlarges ten times. The box reaches
    // 10 units to the right, so its edge is at 568 + 100 = 668: 664 is still yellow, the second
    // tone, and 674 is the blue room. The lamp's middle, 40 units further right, lands at 968.
    EXPECT_THAT(colourAt(664, 360), IsColour(0xffff00));
    EXPECT_THAT(colourAt(674, 360), IsColour(0x0000ff));
    EXPECT_THAT(colourAt(968, 360), IsColour(0xffffff));

    room.show("lamp");
    EXPECT_FALSE(room.find("box"));
    // With the camera at 140 the box's middle falls at 568 + (100 - 140) * 10 = 168. It has lost
    // its name in this view, but what is hit there must still carry its note.
    EXPECT_EQ(stage.clipAt({168, 360}).symbol().notes.at("follow"), "open:3");
}

TEST_F(Bake, KeepsDepthAndLightRightWhileItMergesImages) {
    stage::Clip& room = show(R"(<g q:view="v"><rect width="400" height="200" fill="#f00"/>
        <rect q:name="box" width="100" height="100" fill="#0f0"/>
        <rect x="50" y="50" width="100" height="100" fill="#00f"/><rect x="300" width="50" height="50" fill="#fff"/>
        <rect q:light="" width="1280" height="720" opacity=".5"/></g>)");
    // The light is a black sheet at half opacity, so each full channel drops from ff to about 80.
    EXPECT_THAT(colourAt(20, 20), IsColour(0x008000));
    // This point lies in both the green box and the blue square that comes after it in the art.
    // Blue must win, so the square must not be merged into an image below the box.
    EXPECT_THAT(colourAt(80, 80), IsColour(0x000080));
    EXPECT_THAT(colourAt(320, 20), IsColour(0x808080));
    EXPECT_EQ(room.layers().size(), 3);
    room.child("box").setVisible(false);
    // With the box hidden, the red beneath it has to be there in full.
    EXPECT_THAT(colourAt(20, 20), IsColour(0x800000));
}

TEST_F(Bake, LaysAQuadInPerspectiveAndDrawsTweensGlowsAndTurns) {
    stage::Clip& room = show(R"svg(
        <g q:quad="10 10: 100 0 200 0 300 300 0 300"><rect width="10" height="5" fill="#f00"/><rect y="5" width="10" height="5" fill="#0f0"/></g>
        <g q:name="slider" transform="translate(600 300)"><rect q:tween="1-5" x="{t*200}" y="-20" width="40" height="40" fill="#00f"/></g>)svg");
    // The far half of the floor takes only a quarter of its height.
    EXPECT_THAT(colourAt(150, 66), IsColour(0xff0000));
    // The far edge is 100 wide and the near one 300, so the two colours meet at 300 * 1 / (1 + 3)
    // = 75, between the two points tested. A plain stretch would put the border at 150 and leave
    // this point red.
    EXPECT_THAT(colourAt(150, 84), IsColour(0x00ff00));
    EXPECT_THAT(colourAt(40, 40), IsColour(0));

    // Frame 3 of 1 to 5 is t = .5, which puts the square at x 100 to 140. Turned by 90 degrees
    // about (600, 300), it covers x 580 to 620 and y 400 to 440, so 624 lies just outside it.
    room.child("slider").show(3);
    room.child("slider").setRotation(90);
    EXPECT_THAT(colourAt(600, 420), IsColour(0x0000ff));
    EXPECT_THAT(colourAt(624, 420), IsColour(0));
    room.child("slider").setGlow(stage::Glow{.blur = 7, .strength = 5, .quality = 5});
    // The same point was black before; now the glow must give it a red channel above 40 hex.
    EXPECT_GT(colourAt(624, 420) & 0xff0000, 0x400000);
}

// Text that code sets is drawn in the face that its picture gives it, as the letters painted beside it are.
TEST_F(Bake, SetsTheTextOfCodeInTheFaceOfItsPicture) {
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"", "", true},
        {"", R"(font-family="Quicksand")", false},
        {R"(font-family="Quicksand")", R"(font-family="Dancing Script")", false},
    };
    for (const auto& [upper, lower, alike] : cases) {
        stage::Clip& room =
            show(std::string(R"(<text q:name="a" q:field="" x="100" y="200" font-size="120" fill="#fff" )") +
                 upper + ">Wag</text>" +
                 R"(<text q:name="b" q:field="" x="100" y="500" font-size="120" fill="#fff" )" + lower +
                 ">Wag</text>");
        // The two lines, each as the rows of stage units from 100 above its baseline to 40 below.
        const SDL_Surface& picture = canvas.draw(stage.root());
        std::vector<std::uint32_t> lines[2];
        for (int line = 0; line < 2; ++line) {
            // Baselines at 200 and 500 make the lines start at stage y 100 and 400, which are rows
            // 50 and 200 below the free 140. The 70 rows and the columns 40 to 300 cover both
            // words at half scale.
            const auto* row = static_cast<const std::uint32_t*>(picture.pixels) +
                              (140 + 50 + line * 150) * picture.pitch / 4;
            for (int y = 0; y < 70; ++y)
                lines[line].insert(lines[line].end(), row + y * picture.pitch / 4 + 40,
                                   row + y * picture.pitch / 4 + 300);
        }
        EXPECT_EQ(lines[0] == lines[1], alike) << upper << " / " << lower;
        // Two empty strips would also be equal, so the second must hold more than one colour.
        EXPECT_NE(std::ranges::count(lines[1], lines[1].front()), std::ssize(lines[1])) << "nothing is drawn";
        // The next case draws in the same place, so these lines have to go first.
        room.remove();
    }
}

TEST_F(Bake, PaintsOnlyWhatHasChangedAndGivesTheSameBytesAgain) {
    const auto art = [](const std::string& tone) {
        return R"(<rect q:for="i=1..5" q:name="r{i}" x="{i*20}" width="10" height="10"/><circle q:name="c" r="9" fill=")" +
               tone + "\"/>";
    };
    const auto paintings = [this] {
        return std::distance(std::filesystem::directory_iterator(scratch.path() / "cache"), {});
    };
    const std::string first = scratch.bake(art("#123"));
    EXPECT_EQ(scratch.bake(art("#123")), first);
    const auto before = paintings();
    EXPECT_NE(scratch.bake(art("#321")), first);
    // Only the circle's tone differs, so just one painting may be added; the squares must come
    // from the cache.
    EXPECT_EQ(paintings(), before + 1);
}

TEST(Tune, IsLongEnoughAndLoopsWithoutAClick) {
    const std::string wav = bake::readFile(platform::GameFolder::ofThisProgram().tune());
    // The samples are read as 16-bit numbers after a header of 44 bytes.
    std::vector<std::int16_t> samples((wav.size() - 44) / 2);
    std::memcpy(samples.data(), wav.data() + 44, 2 * samples.size());
    EXPECT_GE(samples.size(), 45 * 32000);

    int largestStep = 0;
    for (std::size_t i = samples.size() - 500; i < samples.size(); ++i) {
        largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
    }
    // On looping, the last sample is followed by the first. That jump may be no larger than the
    // largest step between neighbours in the last 500 samples, or it would stand out as a click.
    EXPECT_LE(std::abs(samples.front() - samples.back()), largestStep);
}

}  // namespace
