#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/pixels.h"
#include "platform/zip_archive.h"
#include "stage/stage.h"
#include "tests/scratch.h"
#include "tools/bake/pack_writer.h"

namespace {

using stage::Pack;
using stage::PackError;
using testing::HasSubstr;
using testing::ThrowsMessage;

std::string withSymbols(const std::string& symbols, const std::string& more = "") {
    return bake::archive(
        {{"manifest.json", R"({"format":1,"frameRate":24,"symbols":[)" + symbols + ']' + more + '}'}});
}

std::string placing(int symbol, int times) {
    std::string items;
    for (int i = 0; i < times; ++i)
        items += R"(,{"matrix":[1,0,0,1,0,0],"symbol":)" + std::to_string(symbol) + '}';
    return R"({"frames":1,"items":[)" + items.substr(1) + "]}";
}

std::string tower(int height, int width) {
    std::string symbols = R"({"frames":1})";
    for (int i = 0; i < height; ++i) symbols += ',' + placing(i, width);
    return symbols;
}

TEST(PackReader, RefusesBadPacksAndSaysWhy) {
    const std::string leaf = R"({"frames":1})";
    EXPECT_NO_THROW(Pack(withSymbols(tower(3, 2)), platform::unzip));
    const std::pair<std::string, const char*> cases[] = {
        {"no archive at all", "not an archive"},
        {std::string(Pack::MaxBytes + 1, 'x'), "too large"},
        {bake::archive({{"manifest.json", std::string(2 * Pack::MaxBytes + 1, ' ')}}), "too large"},
        {bake::archive({{"../manifest.json", "{}"}}), "manifest.json is missing"},
        {bake::archive({{"manifest.json", std::string(100'000, '[')}}), "malformed"},
        {bake::archive({{"manifest.json", R"({"format":2})"}}), "another version"},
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
    };
    for (const auto& entry : cases) {
        EXPECT_THAT([&] { Pack(entry.first, platform::unzip); },
                    ThrowsMessage<PackError>(HasSubstr(entry.second)));
    }
}

TEST(PackReader, RefusesAPackCutShortOrDamagedInAnImage) {
    const std::string whole = Scratch().bake(R"(<circle r="20" cx="20" cy="20"/>)");
    for (std::size_t size = 0; size < whole.size(); ++size)
        EXPECT_THROW(Pack(whole.substr(0, size), platform::unzip), PackError);

    std::string damaged = whole;
    damaged[damaged.find("WEBP") + 40] ^= 1;
    EXPECT_THAT([&] { Pack(damaged, platform::unzip); }, ThrowsMessage<PackError>(HasSubstr("damaged")));
}

TEST(PackReader, AClassOnALaterFrameMustBeKnownBeforeAnythingIsBuilt) {
    stage::Stage stage;
    const stage::PackPtr pack = Scratch().pack(R"(<g q:on="2" q:class="stranger"/>)");
    EXPECT_THAT([&] { stage.build(pack, {}); },
                ThrowsMessage<PackError>(HasSubstr("unknown class 'stranger'")));
}

TEST(PackReader, AnImageThatIsNotWhatTheManifestSaysIsNotDecoded) {
    const stage::PackPtr pack = Scratch().pack(R"(<rect width="20" height="20"/>)");
    stage::Image image = *std::get<stage::Picture>(pack->root().items.at(0).content).image;
    EXPECT_TRUE(platform::decode(image, 1).argb);
    image.height = 4;
    EXPECT_FALSE(platform::decode(image, 1).argb);
}

}  // namespace
