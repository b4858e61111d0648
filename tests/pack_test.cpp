/*
 * Checks that a pack is either read completely or refused with a PackError that says why. Small
 * helpers write manifests as text and put them into an archive, so that a case can break one rule
 * at a time. Other tests bake real drawings through Scratch, then cut, damage or stream the bytes.
 * The streaming test relies on an order: the manifest creates the pack, and the pictures are
 * handed to it afterwards. The last tests cover what is checked when a clip is built and when a
 * picture is decoded.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/pixels.h"
#include "platform/raw_inflate.h"
#include "platform/zip_archive.h"
#include "platform/zip_reader.h"
#include "stage/display_list.h"
#include "stage/stage.h"
#include "tests/scratch.h"
#include "tools/bake/pack_writer.h"

namespace {

using stage::Pack;
using stage::PackError;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Wraps the symbols, given as a comma-separated text, in an otherwise valid manifest. The text in
// `more` lands after the closing bracket of the symbols, so it must bring its own leading comma. A
// manifest.json passed in `files` is replaced.
std::string withSymbols(const std::string& symbols, const std::string& more = "",
                        std::map<std::string, std::string> files = {}) {
    files["manifest.json"] = R"({"format":)" + std::to_string(Pack::Format) +
                             R"(,"frameRate":24,"symbols":[)" + symbols + ']' + more + '}';
    return bake::archive({files.begin(), files.end()});
}

/// A list of so many zeros.
std::string zeros(std::size_t count) {
    // The first zero is written before the loop, so a count of 3 gives [0,0,0], and a count of 0
    // still gives one zero.
    std::string list = "[0";
    for (std::size_t i = 1; i < count; ++i) list += ",0";
    return list + ']';
}

// Gives a symbol that places another one `times` times, unmoved and unscaled. Each item starts
// with a comma and substr(1) drops the first, so `times` must be at least 1: on an empty text
// substr(1) throws.
std::string placing(int symbol, int times) {
    std::string items;
    for (int i = 0; i < times; ++i)
        items += R"(,{"matrix":[1,0,0,1,0,0],"symbol":)" + std::to_string(symbol) + '}';
    return R"({"frames":1,"items":[)" + items.substr(1) + "]}";
}

// Symbol 0 is a leaf and symbol i + 1 places symbol i `width` times, so the leaves multiply with
// each storey. tower(3, 2) has 4 symbols and 2 * 2 * 2 = 8 leaf clips; tower(10, 10) has only 11
// symbols but 10 to the power of 10 leaves.
std::string tower(int height, int width) {
    std::string symbols = R"({"frames":1})";
    for (int i = 0; i < height; ++i) symbols += ',' + placing(i, width);
    return symbols;
}

TEST(PackReader, RefusesBadPacksAndSaysWhy) {
    const std::string leaf = R"({"frames":1})";
    // A sound tower must load first, or the refusals below could come from the helpers instead of
    // the broken rule.
    EXPECT_NO_THROW(Pack(withSymbols(tower(3, 2)), platform::unzip));
    // The long runs of spaces and brackets deflate to very little, so those archives stay small
    // and it is the unpacked manifest that is refused. A symbol may place only earlier ones, which
    // rules out cycles: with two symbols, 0 placing 1 is already an error. Limits on depth and on
    // the number of values hold even for a key such as "notes".
    const std::pair<std::string, const char*> cases[] = {
        {"no archive at all", "not an archive"},
        {std::string(Pack::MaxBytes + 1, 'x'), "too large"},
        {bake::archive({{"manifest.json", std::string(2 * Pack::MaxBytes + 1, ' ')}}), "too large"},
        {bake::archive({{"../manifest.json", "{}"}}), "manifest.json is missing"},
        {bake::archive({{"manifest.json", R"({"format":1,)"}}), "malformed"},
        {bake::archive({{"manifest.json", std::string(30'000'000, '[')}}), "nested too deeply"},
        {bake::archive({{"manifest.json", R"({"format":1})"}}), "another version"},
        {withSymbols(""), "no symbols"},
        {withSymbols(placing(0, 1)), "places itself"},
        {withSymbols(placing(1, 1) + ',' + placing(0, 1)), "places itself or a later one"},
        {withSymbols(tower(40, 1)), "nested too deeply"},
        {withSymbols(tower(10, 10)), "too many clips"},
        {withSymbols(R"({"frames":0})"), "out of range"},
        {withSymbols(R"({"frames":1,"labels":{"x":2}})"), "out of range"},
        {withSymbols(R"({"frames":1,"items":[{"image":0,"matrix":[1,0,0,1,0,0]}]})"), "out of range"},
        {withSymbols(leaf, R"(,"images":[{"width":99999,"height":1}])"), "out of range"},
        {withSymbols(leaf, R"(,"images":[{"width":1,"height":1}])"), "0.webp is missing"},
        {withSymbols(leaf, R"(,"images":[{"width":4096,"height":4096}])",
                     {{"0.webp", std::string(706, 'x')}}),
         "larger than its bytes can hold"},
        {withSymbols(leaf, ",\"notes\":" + std::string(40, '[') + std::string(40, ']')), "nested too deeply"},
        {withSymbols(leaf, ",\"notes\":" + zeros(2'000'000)), "too many values"},
    };
    for (const auto& entry : cases) {
        EXPECT_THAT([&] { Pack(entry.first, platform::unzip); },
                    ThrowsMessage<PackError>(HasSubstr(entry.second)));
    }
}

TEST(PackReader, APointerMaskIsWrittenAsTextAndReadBackOrRefused) {
    // The edges sit where the steps between them need another digit: 31 still fits one, while 1055
    // - 31 = 1024 needs three. The last mask ends exactly on the limit of 1 << 24, which is
    // allowed.
    const std::vector<int> edges[] = {{}, {0}, {0, 31, 32, 63}, {31, 1055, 1056, 33'825}, {5, 16'777'216}};
    for (const auto& mask : edges) EXPECT_EQ(stage::maskEdges(stage::maskText(mask), 1 << 24), mask);
    // The text holds the steps between edges, not the edges: 3, then 40. The 3 fits one digit, D.
    // The 40 is above 31 and takes two: o carries the low five bits, 8, and says that more
    // follows, and B adds 1 * 32.
    EXPECT_EQ(stage::maskText({3, 3 + 40}), std::string("DoB"));

    const std::pair<const char*, const char*> refused[] = {
        {"D*", "no digit"},       {"Di", "ends within a run"},       {"D\"", "no digit"},
        {"gggggggA", "too long"}, {"/////H", "runs past its image"},
    };
    for (const auto& [text, error] : refused) {
        EXPECT_THAT([&] { stage::maskEdges(text, 1000); }, ThrowsMessage<PackError>(HasSubstr(error)))
            << text;
    }
    // Here the bound comes from the image itself, 8 * 8 = 64 pixels, and the mask is checked while
    // the pack is being read.
    const std::string image = R"(,"images":[{"width":8,"height":8,"mask":"/C"}])";
    EXPECT_THAT(
        [&] {
            Pack(withSymbols(R"({"frames":1})", image, {{"0.webp", "x"}}), platform::unzip);
        },
        ThrowsMessage<PackError>(HasSubstr("runs past its image")));
}

TEST(PackReader, RefusesAPackCutShortOrDamagedInAnImage) {
    // Each shorter length is tried, from the empty text to one byte less than the whole, so no cut
    // may pass for a complete archive.
    const std::string whole = Scratch().bake(R"(<circle r="20" cx="20" cy="20"/>)");
    for (std::size_t size = 0; size < whole.size(); ++size)
        EXPECT_THROW(Pack(whole.substr(0, size), platform::unzip), PackError);

    std::string damaged = whole;
    // The capital letters are found inside the picture's own bytes, not in the entry name 0.webp.
    // One flipped bit leaves all lengths as they were, so only a check of the content can notice
    // it.
    damaged[damaged.find("WEBP") + 40] ^= 1;
    EXPECT_THAT([&] { Pack(damaged, platform::unzip); }, ThrowsMessage<PackError>(HasSubstr("damaged")));
}

TEST(PackReader, APackThatStreamsInIsShownAtOnceAndItsPicturesComeOneByOne) {
    const std::string bytes = Scratch().bake(R"(<g q:name="a"><rect width="20" height="20" fill="#c33"/></g>
        <g q:name="b"><circle cx="200" cy="200" r="30" fill="#36c"/></g>
        <g q:name="c"><path d="M300 300h90l-40 60z" fill="#3a3"/></g>)");
    const Pack whole(bytes, platform::unzip);

    std::shared_ptr<Pack> streamed;
    std::vector<bool> wholeAfter;
    platform::ZipStream stream(
        platform::inflateRaw, Pack::MaxBytes, [&](const std::string& name, std::string file) {
            // The first file creates the pack, and each later one is handed to it. ASSERT_EQ
            // leaves only this lambda, not the test.
            if (!streamed) {
                ASSERT_EQ(name, "manifest.json") << "the manifest must come first";
                streamed = std::make_shared<Pack>(file);
                // Built and listed before any picture has come: the pictures have no bytes yet.
                stage::Stage stage;
                stage.root().add(stage.build(streamed, {}));
                const std::vector<stage::Drawing> list = stage::displayList(stage.root());
                ASSERT_EQ(list.size(), 3u);
                for (const stage::Drawing& drawing : list)
                    EXPECT_TRUE(std::get<stage::Drawing::Bitmap>(drawing.what).image->webp.empty());
                return;
            }
            streamed->arrive(name, std::move(file));
            wholeAfter.push_back(streamed->whole());
        });
    stream.add(bytes);
    stream.finish();
    // Three pictures are awaited, so the pack becomes whole with the third and not before.
    EXPECT_EQ(wholeAfter, (std::vector<bool>{false, false, true}));
    // Collects the picture bytes in symbol and item order, so that a picture delivered to the
    // wrong place shows up as well as a changed one.
    const auto pictures = [](const Pack& pack) {
        std::vector<std::string> list;
        for (const stage::Symbol& symbol : pack.symbols())
            for (const stage::Item& item : symbol.items)
                if (const auto* picture = std::get_if<stage::Picture>(&item.content))
                    list.push_back(picture->image->webp);
        return list;
    };
    EXPECT_EQ(pictures(*streamed), pictures(whole));

    // Only a picture that is still to come, and one that its bytes can hold.
    Pack waiting(std::string(R"({"format":2,"frameRate":24,"symbols":[{"frames":1}],)") +
                 R"("images":[{"width":4096,"height":4096},{"width":1,"height":1}]})");
    // A file that is no picture is ignored without an error.
    waiting.arrive("notes.txt", "left aside");
    const std::pair<const char*, const char*> refused[] = {
        {"2.webp", "2.webp is not awaited"},
        {"0.webp", "larger than its bytes can hold"},
    };
    // A refusal must leave the picture awaited: 0.webp is turned down here with 4 bytes and
    // accepted further down with 4096.
    for (const auto& [name, error] : refused) {
        EXPECT_THAT([&] { waiting.arrive(name, "RIFF"); }, ThrowsMessage<PackError>(HasSubstr(error)));
    }
    waiting.arrive("1.webp", "RIFF");
    // Once it has arrived, a picture cannot be replaced by a second one of its name.
    EXPECT_THAT([&] { waiting.arrive("1.webp", "RIFF"); },
                ThrowsMessage<PackError>(HasSubstr("not awaited")));
    EXPECT_FALSE(waiting.whole());
    waiting.arrive("0.webp", std::string(4096, 'x'));
    EXPECT_TRUE(waiting.whole());
}

TEST(PackReader, AClassOnALaterFrameMustBeKnownBeforeAnythingIsBuilt) {
    stage::Stage stage;
    // The class stands only on frame 2, so a check of the first frame alone would let the build
    // succeed and fail later, during play.
    const stage::PackPtr pack = Scratch().pack(R"(<g q:on="2" q:class="stranger"/>)");
    EXPECT_THAT([&] { stage.build(pack, {}); },
                ThrowsMessage<PackError>(HasSubstr("unknown class 'stranger'")));
}

TEST(PackReader, AnImageThatIsNotWhatTheManifestSaysIsNotDecoded) {
    const stage::PackPtr pack = Scratch().pack(R"(<rect width="20" height="20"/>)");
    // This is a copy, so changing its height below leaves the pack's own image alone. It is
    // decoded unchanged first, to show that the height alone causes the refusal.
    stage::Image image = *std::get<stage::Picture>(pack->root().items.at(0).content).image;
    EXPECT_TRUE(platform::decode(image, 1).argb);
    image.height = 4;
    EXPECT_FALSE(platform::decode(image, 1).argb);
}

}  // namespace
