// Drawing only what has changed must give the picture that drawing everything gives.

#include <unistd.h>

#include <fstream>

#include "platform/renderer.h"
#include "stage/stage.h"
#include "tests/play.h"
#include "tests/scratch.h"

namespace {

using namespace std::chrono_literals;

// `changes` keeps its picture from one draw to the next, while `whole` is told to redraw all
// before it draws. In drawBothWays() they are handed the same stage at the same moment, so a stale
// pixel in the first shows as a difference from the second.
class Drawing : public Play {
protected:
    /// Draws the stage both ways and compares the pictures. Returns the share of the screen drawn afresh.
    double drawBothWays(const stage::Clip& root) {
        const SDL_Surface& mended = changes.draw(root);
        whole.renderer().redrawAll();
        const SDL_Surface& fresh = whole.draw(root);
        // The canvas has no alpha: its fourth byte means nothing.
        int differing = 0;
        for (int y = 0; y < Height; ++y) {
            // The pitch counts bytes and may exceed four times the width, so the row is found in
            // bytes before the cast to 32-bit pixels.
            const auto* a = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(mended.pixels) + y * mended.pitch);
            const auto* b = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(fresh.pixels) + y * fresh.pitch);
            // The XOR leaves the bits that differ and the mask drops the fourth byte, so a pixel
            // counts once however many channels are off.
            for (int x = 0; x < Width; ++x) differing += ((a[x] ^ b[x]) & 0xffffff) != 0;
        }
        EXPECT_EQ(differing, 0) << "pixels differ";
        const SDL_Rect& damage = changes.renderer().lastDamage();
        // The conversion to double comes first, as whole-number division would give 0 for anything
        // under a full screen. A damage of 104 by 24 gives 2496 / 921600, about 0.0027.
        return double(damage.w) * damage.h / (Width * Height);
    }

    static constexpr int Width = 1280;
    static constexpr int Height = 720;
    const platform::Fonts font = kit.folder.fonts();
    platform::Canvas changes{Width, Height, font};
    platform::Canvas whole{Width, Height, font};
};

TEST_F(Drawing, ASmallAnimationRedrawsLittle) {
    stage::Stage stage;
    const Scratch scratch;
    const stage::PackPtr pack = scratch.pack(R"(<rect width="1280" height="720" fill="#234"/>
        <rect x="540" y="420" width="200" height="40" fill="#fbecc0" opacity=".5"/>
        <g q:play="" q:frames="12"><g q:tween="1-12"><circle cx="{600+t*80}" cy="380" r="12" fill="#e0b24e"/></g></g>)");
    stage.root().add(stage.build(pack, {}));
    // The first draw has no earlier picture to build on, so the damage must be the full screen.
    EXPECT_EQ(drawBothWays(stage.root()), 1);
    for (int frame = 0; frame < 30; ++frame) {
        // The extra millisecond carries the step past a frame's length even where the division
        // rounds down. Without a new frame the share would be 0 and the check below would fail.
        stage.advance(1000ms / pack->frameRate() + 1ms);
        const double share = drawBothWays(stage.root());
        EXPECT_GT(share, 0);
        EXPECT_LT(share, 0.01) << "frame " << frame;
    }
}

TEST_F(Drawing, ThroughAWholeLevelThePictureStaysRight) {
    std::istringstream lines(winningRoute(6));
    int changed = 0;
    for (std::string line; std::getline(lines, line);) {
        play(line);
        // Taking the flag also clears it, so a line that alters nothing on the stage costs no
        // comparison.
        if (!route.session().stage().takeChanged()) continue;
        drawBothWays(route.session().stage().root());
        ++changed;
        // A failed EXPECT inside drawBothWays() does not end the test. This stops at the first bad
        // line and names it, before later lines bury the cause.
        if (HasFailure()) FAIL() << "after: " << line;
    }
    // Guards against passing without work: a route that changed nothing would compare no pictures.
    EXPECT_GT(changed, 50);
}

// A picture takes the texture that one of its size let go, and must show in it.
TEST_F(Drawing, APictureShowsInTheTextureThatAnotherLetGo) {
    stage::Stage stage;
    const Scratch scratch;
    for (const std::uint32_t colour : {0x223344u, 0xe0b24eu, 0x5a8f3cu}) {
        // Room for '#', six hex digits and the closing null.
        char fill[8];
        std::snprintf(fill, sizeof fill, "#%06x", colour);
        stage::Clip& clip = stage.root().add(stage.build(
            scratch.pack(std::string(R"(<rect width="1280" height="720" fill=")") + fill + R"("/>)"), {}));
        const SDL_Surface& picture = changes.draw(stage.root());
        // Column 0 of the middle row. The product is taken before the division by four bytes a
        // pixel: with a pitch of 5120, 360 * 5120 / 4 is pixel 460800.
        const std::uint32_t shown =
            static_cast<const std::uint32_t*>(picture.pixels)[Height / 2 * picture.pitch / 4];
        for (const int shift : {0, 8, 16})
            EXPECT_NEAR(int(shown >> shift & 255), int(colour >> shift & 255), 4) << fill;
        // The clip goes before the next colour is built, so that its texture is free for a picture
        // of the same size.
        clip.remove();
        stage.advance(1ms);
    }
}

TEST_F(Drawing, MemoryStaysFlatOverManyLevelStarts) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizers hold on to freed memory, on purpose";
#endif
    // The second number in statm is the count of resident pages; the first is read just to get
    // past it. Pages times page size over 2^20 gives megabytes.
    const auto resident = [] {
        double size = 0, pages = 0;
        std::ifstream("/proc/self/statm") >> size >> pages;
        return pages * double(getpagesize()) / (1 << 20);
    };
    // As large as a window on a 1920x1080 screen, which draws the art at its full size.
    platform::Canvas screen(1920, 1080, font);
    route.stayInOneGame();
    const auto startLevels = [&](std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            kit.forgetPacks();
            // The index wraps round, so a count of twice the rooms starts each room twice.
            const std::string& room = std::next(kit.rooms.begin(), long(i % kit.rooms.size()))->first;
            play("level " + std::to_string(stage::numberIn(room)) + "\n wait 300");
            screen.draw(session().stage().root());
            play("click options\n wait 500\n click levelSelectBtn");
            screen.draw(session().stage().root());
        }
        return resident();
    };
    // The first round visits each room once, so what is allocated once and kept is already in the
    // baseline. The second makes twice as many starts, and a leak per start would show as growth.
    const double warm = startLevels(kit.rooms.size());
    const double later = startLevels(2 * kit.rooms.size());
    EXPECT_LT(later - warm, 3) << warm << " MB, then " << later << " MB";
    EXPECT_LT(later, 200);
}

}  // namespace
