#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/curl_downloader.h"
#include "platform/digest.h"
#include "platform/files.h"
#include "platform/house_ads.h"
#include "platform/record_file.h"
#include "platform/window.h"
#include "platform/zip_archive.h"
#include "shell/level_package.h"
#include "tests/http_server.h"
#include "tests/scratch.h"

namespace {

using namespace std::chrono_literals;
using shell::Record;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

class RecordFile : public testing::Test {
protected:
    platform::RecordFile open() {
        return {folder.path(), [this](std::string_view line) { trace.emplace_back(line); }};
    }

    Scratch folder;
    std::vector<std::string> trace;
    const Record progress{{"gameScore6", 50000}, {"timeCount6", 100}};
};

TEST_F(RecordFile, OutlastsARestartAndAFailedWrite) {
    EXPECT_THAT(open().load(), IsEmpty());
    open().flush(progress);
    EXPECT_THAT(trace, IsEmpty());

    create_directory(folder.path() / "Ambrel.new");
    open().flush({{"gameScore1", 1}});
    EXPECT_THAT(trace, ElementsAre(HasSubstr("not saved")));
    EXPECT_EQ(open().load(), progress);
}

TEST_F(RecordFile, ThatCannotBeTrustedIsSetAsideAndNeverOverwritten) {
    const std::vector<std::string> damaged{"",
                                           "{\"gameScore6\": 50",
                                           "[1]",
                                           R"({"selectCnt": 0})",
                                           R"({"gameScore1": -4})",
                                           R"({"timeCount1": 1e300})",
                                           R"({"timeCount1": 2147483647})",
                                           R"({"gameScore2": "7"})"};
    for (const std::string& text : damaged) {
        folder.write("Ambrel", text);
        platform::RecordFile record = open();
        EXPECT_THAT(record.load(), IsEmpty()) << text;
        record.flush(progress);
    }
    for (std::size_t i = 0; i < damaged.size(); ++i)
        EXPECT_EQ(folder.read("Ambrel.damaged-" + std::to_string(i + 1)), damaged[i]);
    EXPECT_EQ(open().load(), progress);
}

TEST(Settings, ABadOneIsNamedInOneLine) {
    const std::string shipped =
        *platform::readFile(platform::GameFolder::ofThisProgram().path() / "settings.json", 1 << 20);
    const std::array<std::string, 3> cases[] = {
        {"\"house-banner\"", "7", "\"bannerUnit\" must be a text"},
        {"\"videoUnit\"", "\"videoUnits\"", "\"videoUnit\" is missing"},
        {"\"videoUnit\"", "\"extra\": 1, \"videoUnit\"", "\"extra\" is unknown"},
        {"https://example.org/store/quillmoor", "file:///etc/passwd", "\"gamePage\" must be an http"},
        {"https://example.org/quillmoor/walkthrough/3", "https://a b", "\"walkthroughs.3\" must be an http"},
        {"\"14\": \"https", "\"15\": \"https", "\"walkthroughs\" must list levels"},
        {"\"13\": \"https://example.org/quillmoor/walkthrough/13\",", "",
         "\"walkthroughs\" must list levels"},
        {"\"levelServer\": \"file:./\"", "\"levelServer\": \"ftp://a/\"", "\"levelServer\" must be"},
        {"{", "", "not valid JSON"},
    };
    for (const auto& entry : cases) {
        std::string text = shipped;
        text.replace(text.find(entry[0]), entry[0].size(), entry[1]);
        EXPECT_THAT([&] { shell::Settings::parse(text); },
                    ThrowsMessage<shell::SettingsError>(AllOf(HasSubstr(entry[2]), Not(HasSubstr("\n")))));
    }
}

TEST(Links, OnlyWebAddressesAreOpened) {
    for (const char* address :
         {"file:///etc/passwd", "--help", "javascript:x", "http://a\nb", "https://", ""}) {
        EXPECT_FALSE(platform::openInBrowser(address)) << address;
    }
}

TEST(HouseAds, TheBackKeyClosesAFullScreenCardFirst) {
    using Kind = shell::AdClient::Kind;
    stage::Stage stage;
    platform::HouseAds ads(stage, platform::GameFolder::ofThisProgram().pack("ads"));
    ads.raise();
    EXPECT_FALSE(ads.dismiss());

    ads.cache(Kind::Video, "house-video");
    ads.show(Kind::Video);
    const stage::Clip& card = stage.root().child("ads.house-video");
    ASSERT_TRUE(card.visible());
    EXPECT_TRUE(ads.dismiss());
    EXPECT_FALSE(card.visible());
    EXPECT_EQ(card.frame(), 1);
    EXPECT_FALSE(ads.dismiss());
}

class Download : public testing::Test {
protected:
    /// Fetches level 11's package from a server that gives this answer, and checks it.
    stage::PackPtr fetch(const std::string& answer, bool thenStall = false) {
        const HttpServer server(answer, thenStall);
        const shell::Settings settings{.levelServer = server.address(),
                                       .digests = {{11, platform::sha256(package)}}};
        platform::CurlDownloader downloader({.bytes = 10'000, .time = thenStall ? 400ms : 30s});
        std::optional<shell::Downloader::Result> result;
        downloader.fetch(shell::packageAddress(settings, 11), [&](auto done) { result = done; });
        for (polls = 0; !result; ++polls) {
            downloader.poll();
            std::this_thread::sleep_for(1ms);
        }
        EXPECT_THAT(server.request(), testing::StartsWith("GET /games/quillmoor/level11.pack "));
        return shell::openPackage({.unpack = platform::unzip, .sha256 = platform::sha256}, settings, 11,
                                  *result);
    }

    const std::string package = Scratch().bake("", R"(q:class="level11")");
    int polls = 0;
};

TEST_F(Download, BringsAGoodPackage) {
    EXPECT_EQ(fetch(HttpServer::ok(package))->root().className, "level11");
}

TEST_F(Download, SaysWhyItFailed) {
    const std::string good = HttpServer::ok(package);
    const std::pair<std::string, const char*> cases[] = {
        {HttpServer::ok(package + ' '), "wrong digest"},
        {"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", "HTTP response code"},
        {good.substr(0, good.size() - 10), "partial file"},
        {"HTTP/1.1 200 OK\r\n\r\n" + std::string(20'000, 'x'), "size exceeded"},
        {"HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\n\r\n", "download failed"},
    };
    for (const auto& entry : cases) {
        EXPECT_THAT([&] { fetch(entry.first); }, ThrowsMessage<stage::PackError>(HasSubstr(entry.second)));
    }
}

TEST_F(Download, ThatStallsTimesOutWithoutHoldingUpTheGame) {
    EXPECT_THAT([&] { fetch(HttpServer::ok(package).substr(0, 80), true); },
                ThrowsMessage<stage::PackError>(HasSubstr("Timeout")));
    EXPECT_GT(polls, 5);
}

}  // namespace
