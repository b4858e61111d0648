/*
 * Tests the platform layer against real files, processes, sockets and pipes. The record tests
 * share a scratch folder and a list of reported lines, and open a new RecordFile wherever the game
 * would restart. The download tests run a small HTTP server, poll the downloader as the game loop
 * would, and pass the result on to shell::openPackage, where a failure becomes a PackError. The
 * archive tests bake a zip, damage copies of it, and compare the reader that has all the bytes
 * with the stream that gets them in pieces.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include "platform/curl_downloader.h"
#include "platform/digest.h"
#include "platform/files.h"
#include "platform/house_ads.h"
#include "platform/raw_inflate.h"
#include "platform/record_file.h"
#include "platform/window.h"
#include "platform/zip_archive.h"
#include "platform/zip_reader.h"
#include "shell/level_package.h"
#include "tests/http_server.h"
#include "tests/scratch.h"
#include "tools/bake/pack_writer.h"

namespace {

using namespace std::chrono_literals;
using shell::Record;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

// Gives each test a folder of its own and gathers what the record file reports, so that an empty
// trace means nothing was reported.
class RecordFile : public testing::Test {
protected:
    // Each call makes a new object that remembers nothing of earlier ones, which stands for a
    // restart. Tests that depend on what load() found must keep one object for the flush.
    platform::RecordFile open() {
        return {folder.path(), [this](std::string_view line) { trace.emplace_back(line); }};
    }

    /// Runs `body` in a child process, as a user whom permissions bind, which root is not. Passes if it
    /// returns true.
    void asPlainUser(const std::function<bool()>& body) {
        // The child's memory is its own, so lines added to `trace` in there are lost to the parent
        // and `body` must check them itself. Changes to the folder do remain.
        EXPECT_EXIT(
            {
                constexpr uid_t Nobody = 65534;
                if (geteuid() == 0) {
                    // The new user must own the entries as well as the folder. lchown changes a
                    // link itself and not the file it leads to.
                    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
                        lchown(entry.path().c_str(), Nobody, Nobody);
                    // The group goes first, because after setuid the process may no longer change
                    // it. Exit code 2 tells a failed preparation from a `body` that returned
                    // false, which gives 1.
                    if (chown(folder.path().c_str(), Nobody, Nobody) != 0 || setgid(Nobody) != 0 ||
                        setuid(Nobody) != 0)
                        std::_Exit(2);
                }
                std::_Exit(body() ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
        // The body may have locked the folder, and the parent still has to read it and clear it
        // away. Permissions of single files are left to the test.
        permissions(folder.path(), std::filesystem::perms::owner_all);
    }

    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            names.push_back(entry.path().filename());
        // The directory gives its names in no fixed order, and the tests compare whole lists.
        std::ranges::sort(names);
        return names;
    }

    Scratch folder;
    std::vector<std::string> trace;
    const Record progress{{"gameScore6", 50000}, {"timeCount6", 100}};
};

TEST_F(RecordFile, OutlastsARestartAndAFailedWrite) {
    EXPECT_THAT(open().load(), IsEmpty());
    open().flush(progress);
    EXPECT_THAT(trace, IsEmpty());

    asPlainUser([&] {
        // Without write permission no new file can be created in the folder, while the old record
        // stays readable.
        permissions(folder.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        open().flush({{"gameScore1", 1}});
        return trace.size() == 1 && trace[0].find("not saved") != std::string::npos;
    });
    // The failed flush must have cost nothing: the earlier record still loads, and no half-written
    // file lies beside it.
    EXPECT_EQ(open().load(), progress);
    EXPECT_THAT(entries(), ElementsAre("Ambrel"));
}

TEST_F(RecordFile, KeepsWhatItCanReadOfKeysThatTheGameDoesNotUse) {
    // None of these is a whole number that fits 32 bits; 3000000000, for one, is above 2147483647.
    // Under an unknown key such a value is dropped alone, whereas a bad value under a key of the
    // game condemns the whole file, as a later test shows.
    const std::string odd[] = {R"("bar")", "1.5", "3000000000", "-3000000000", "null", "[1]", R"({"a":1})"};
    for (const std::string& value : odd) {
        folder.write("Ambrel",
                     R"({"gameScore6":50000,"foo":)" + value + R"(,"timeCount6":100,"gameScore17":7})");
        EXPECT_EQ(open().load(), (Record{{"gameScore17", 7}, {"gameScore6", 50000}, {"timeCount6", 100}}))
            << value;
    }
    EXPECT_THAT(trace, IsEmpty());
    EXPECT_THAT(entries(), ElementsAre("Ambrel"));
}

TEST_F(RecordFile, ThatCannotBeReadIsLeftWhereItIsAndNotOverwritten) {
    open().flush(progress);
    const std::string saved = folder.read("Ambrel");
    asPlainUser([&] {
        // The folder stays writable, so replacing the file would be possible. Only the memory of
        // the failed load can hold the flush back.
        permissions(folder.path(), std::filesystem::perms::owner_all);
        permissions(folder.path() / "Ambrel", std::filesystem::perms::none);
        // One object must do both steps, as a new one would not know that the load had failed.
        platform::RecordFile record = open();
        const bool empty = record.load().empty();
        record.flush({{"gameScore1", 1}});
        return empty && trace.size() == 2 && trace[0] == "the record cannot be read: Permission denied" &&
               trace[1].find("not saved") != std::string::npos;
    });
    // The child took all permissions from the file, so they are given back before it is read.
    permissions(folder.path() / "Ambrel",
                std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(folder.read("Ambrel"), saved);
    EXPECT_THAT(entries(), ElementsAre("Ambrel"));
}

TEST_F(RecordFile, TwoGamesOnOneFolderNeverMixTheirDrafts) {
    // The two records share no key, so a file mixed from both could equal neither.
    const Record other{{"gameScore2", 70000}, {"timeCount2", 71}, {"selectCnt", 3}};
    // Both flushes run at once, and either may finish last. What counts in each round is that one
    // complete record is left; many rounds give a clash the chance to happen.
    for (int round = 0; round < 200; ++round) {
        std::thread second([&] { open().flush(other); });
        open().flush(progress);
        second.join();
        const Record loaded = open().load();
        ASSERT_TRUE(loaded == progress || loaded == other) << "round " << round;
    }
    EXPECT_THAT(trace, IsEmpty());
    EXPECT_THAT(entries(), ElementsAre("Ambrel"));
}

TEST_F(RecordFile, WritesThroughNothingThatStandsWhereADraftMightBe) {
    const std::filesystem::path target = folder.write("elsewhere", "keep");
    // These names are easy guesses for a temporary file: one is taken by a directory, two by links
    // to a file outside the record. XXXXXX is how a template for mkstemp ends, used literally
    // here. Writing through a link would change "elsewhere".
    create_directory(folder.path() / "Ambrel.new");
    create_symlink(target, folder.path() / "Ambrel.new-XXXXXX");
    create_symlink(target, folder.path() / "Ambrel.tmp");
    open().flush(progress);
    EXPECT_THAT(trace, IsEmpty());
    EXPECT_EQ(open().load(), progress);
    EXPECT_EQ(folder.read("elsewhere"), "keep");
    EXPECT_TRUE(is_symlink(folder.path() / "Ambrel.new-XXXXXX"));
}

TEST_F(RecordFile, ThatCannotBeTrustedIsSetAsideAndNeverOverwritten) {
    // The texts are empty, cut off, of the wrong shape, or hold a value that the game could not
    // have saved. 2147483647 fits an int and is refused all the same, so fitting the type is not
    // enough.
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
        // The same object loads and then flushes, so the damaged file must have been moved away
        // before the new record takes its name.
        platform::RecordFile record = open();
        EXPECT_THAT(record.load(), IsEmpty()) << text;
        record.flush(progress);
    }
    // The numbers start at 1 and follow the rounds, so the eighth text ends up in Ambrel.damaged-8
    // and none has replaced an earlier one.
    for (std::size_t i = 0; i < damaged.size(); ++i)
        EXPECT_EQ(folder.read("Ambrel.damaged-" + std::to_string(i + 1)), damaged[i]);
    EXPECT_EQ(open().load(), progress);
}

TEST(Settings, ABadOneIsNamedInOneLine) {
    const std::string shipped =
        *platform::readFile(platform::GameFolder::ofThisProgram().path() / "settings.json", 1 << 20);
    // Each case holds a text to find in the shipped settings, its replacement, and a part of the
    // expected message. Renaming level 14 to 15 keeps the number of walkthroughs but not the right
    // levels, and removing 13 leaves a gap; both are refused.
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
        // Only the first occurrence is replaced. If the shipped file no longer contains the text,
        // find gives npos and replace throws, so an outdated case fails instead of testing
        // nothing.
        text.replace(text.find(entry[0]), entry[0].size(), entry[1]);
        EXPECT_THAT([&] { shell::Settings::parse(text); },
                    ThrowsMessage<shell::SettingsError>(AllOf(HasSubstr(entry[2]), Not(HasSubstr("\n")))));
    }
}

TEST(Links, OnlyWebAddressesAreOpened) {
    // Besides foreign schemes, the list has a text that a launcher could take for an option, one
    // with a line break, one without a host and an empty one.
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
    // With no card open there is nothing to close, and false tells the caller that the key was not
    // used up.
    EXPECT_FALSE(ads.dismiss());

    ads.cache(Kind::Video, "house-video");
    ads.show(Kind::Video);
    const stage::Clip& card = stage.root().child("ads.house-video");
    ASSERT_TRUE(card.visible());
    EXPECT_TRUE(ads.dismiss());
    EXPECT_FALSE(card.visible());
    // Closing also rewinds the card, so that it starts from its first frame when shown again.
    EXPECT_EQ(card.frame(), 1);
    EXPECT_FALSE(ads.dismiss());
}

// Runs a whole download for each case: serve an answer, poll until the callback reports, then open
// the package. The tests read `polls` and `longestPoll` to see whether the game would have been
// held up.
class Download : public testing::Test {
protected:
    /// Fetches level 11's package from a server that gives this answer, and checks it.
    stage::PackPtr fetch(const std::string& answer, bool thenStall = false, HttpServer::Pace pace = {}) {
        const HttpServer server(answer, thenStall, pace);
        // The digest is that of the intact package, whatever the server sends, so a changed answer
        // cannot match it.
        const shell::Settings settings{.levelServer = server.address(),
                                       .digests = {{11, platform::sha256(package)}}};
        platform::CurlDownloader downloader({.bytes = 10'000, .stall = 600ms});
        std::optional<shell::Downloader::Result> result;
        downloader.fetch(shell::packageAddress(settings, 11), [&](auto done) { result = done; });
        // The loop has no deadline of its own and ends only when the downloader reports, be it
        // success or failure. The stall limit of 600 ms is what ends it for a silent server.
        for (polls = 0; !result; ++polls) {
            const auto start = std::chrono::steady_clock::now();
            downloader.poll();
            longestPoll = std::max(longestPoll, std::chrono::steady_clock::now() - start);
            std::this_thread::sleep_for(1ms);
        }
        EXPECT_THAT(server.request(), testing::StartsWith("GET /games/quillmoor/level11.pack "));
        // A failed download and a wrong digest both surface here as a PackError, which is why the
        // tests expect exceptions from fetch().
        return shell::openPackage({.unpack = platform::unzip, .sha256 = platform::sha256}, settings, 11,
                                  *result);
    }

    const std::string package = Scratch().bake("", R"(q:class="level11")");
    // `polls` starts again with each fetch, while `longestPoll` keeps the worst time of all
    // fetches in one test.
    int polls = 0;
    std::chrono::steady_clock::duration longestPoll{};
};

TEST_F(Download, BringsAGoodPackage) {
    EXPECT_EQ(fetch(HttpServer::ok(package))->root().className, "level11");
}

TEST_F(Download, SaysWhyItFailed) {
    const std::string good = HttpServer::ok(package);
    // The added space arrives in full and fails only on its digest. The answer that lacks 10 bytes
    // is shorter than announced. The 20'000 bytes come without a length, so the limit of 10'000
    // must be applied while they arrive. The redirect must not lead to a local file.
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
    const std::string good = HttpServer::ok(package);
    // The server falls silent once before the first byte and once after 80 bytes, as a stall in
    // the middle must be noticed too.
    for (const std::string& answer : {std::string(), good.substr(0, 80)}) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_THAT([&] { fetch(answer, true); }, ThrowsMessage<stage::PackError>(HasSubstr("Timeout")));
        EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
        // Several short polls show that waiting was spread over many calls. A single blocking call
        // would break both this and the 50 ms bound.
        EXPECT_GT(polls, 5);
        EXPECT_LT(longestPoll, 50ms);
    }
}

TEST_F(Download, ThatIsSlowButSteadyGoesOn) {
    const std::string answer = HttpServer::ok(package);
    // The answer goes out in about 8 pieces, so 7 pauses of 250 ms make 1.75 s. That is far beyond
    // the stall limit of 600 ms, though each pause is below it: the limit must count silence, not
    // total time.
    const HttpServer::Pace pace{.bytes = answer.size() / 8 + 1, .pause = 250ms};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(fetch(answer, false, pace)->root().className, "level11");
    EXPECT_GT(std::chrono::steady_clock::now() - start, 1.5s);
}

TEST_F(Download, AFileThatBlocksHoldsUpNothing) {
    const Scratch server;
    const std::filesystem::path file = server.path() / "games/quillmoor/level11.pack";
    create_directories(file.parent_path());
    // Opening a pipe for reading waits until someone opens it for writing, which makes it a file
    // that blocks. The assertion stands before the thread starts, as leaving the test with a
    // thread not joined would end the program.
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    // Should the read hold up the game after all, this lets it go in the end.
    std::thread writer([&] {
        std::this_thread::sleep_for(2s);
        close(::open(file.c_str(), O_WRONLY));
    });

    platform::CurlDownloader downloader;
    bool called = false;
    const auto start = std::chrono::steady_clock::now();
    // The shipped settings are read on behalf of the scratch folder, so their relative level
    // server leads to the pipe.
    const shell::Settings settings =
        platform::GameFolder(server.path())
            .settings(platform::GameFolder::ofThisProgram().path() / "settings.json");
    downloader.fetch(shell::packageAddress(settings, 11), [&](auto) { called = true; });
    for (int i = 0; i < 100; ++i) {
        downloader.poll();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(downloader.busy());
    downloader.cancel();
    // Checked before the join, which waits for the writer's 2 s. Staying under 1 s proves that
    // neither poll nor cancel waited for the pipe to open.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    writer.join();
    // By now the pipe has been opened, and even so a cancelled download must not report.
    EXPECT_FALSE(called);
}

TEST(ZipReader, ReadsWhatTheBakeWritesAndRefusesEveryDamage) {
    std::string manifest;
    for (int i = 0; i < 400; ++i) manifest += "{\"frame\": " + std::to_string(i) + "},";
    const std::string picture = "RIFF" + std::string(2000, '\x5a') + "WEBP";
    const std::string zip = bake::archive({{"0.webp", picture}, {"manifest.json", manifest}});
    // The archive holds the 2008 bytes of the picture as well, so it can be smaller than the
    // manifest alone only if the manifest was deflated.
    ASSERT_LT(zip.size(), manifest.size())
        << "the manifest is not deflated, so half of the reader goes untested";

    EXPECT_EQ(platform::ZipReader(zip, platform::inflateRaw).read("manifest.json", 1 << 20), manifest);
    // A limit equal to the file's size is still enough; the cases below try one byte less.
    EXPECT_EQ(platform::ZipReader(zip, platform::inflateRaw).read("0.webp", picture.size()), picture);

    // The manifest comes second, and the middle of what lies between its header and the directory is
    // deflated.
    const std::size_t directory = zip.find("PK\x01\x02");
    // Each file's own header starts with this mark, so searching backwards from the directory
    // finds the last file's.
    const std::size_t deflatedFrom = zip.rfind("PK\x03\x04", directory);
    // Changes one bit in a copy and keeps every length and offset, so that only the checksum or
    // the inflating can reveal it.
    const auto flipped = [&](std::size_t at) {
        std::string bytes = zip;
        bytes[at] ^= 0x10;
        return bytes;
    };
    const struct {
        std::string what;
        std::string bytes;
        std::string name;
        std::size_t limit;
        std::string error;
    } cases[] = {
        {"a file it lacks", zip, "1.webp", 1 << 20, "bad pack: 1.webp is missing"},
        {"a file beyond the limit", zip, "0.webp", picture.size() - 1, "bad pack: 0.webp is too large"},
        {"a stored byte changed", flipped(zip.find(picture) + 1000), "0.webp", 1 << 20,
         "bad pack: 0.webp is damaged"},
        {"a deflated byte changed", flipped((deflatedFrom + directory) / 2), "manifest.json", 1 << 20,
         "bad pack: manifest.json is damaged"},
        {"cut short", zip.substr(0, zip.size() - 5), "0.webp", 1 << 20,
         "bad pack: not an archive, or cut short"},
        {"no archive at all", manifest, "0.webp", 1 << 20, "bad pack: not an archive, or cut short"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THAT([&] { platform::ZipReader(c.bytes, platform::inflateRaw).read(c.name, c.limit); },
                    ThrowsMessage<stage::PackError>(c.error));
    }
    // This is the published check value of CRC-32. It guards against a checksum that is wrong in
    // the same way for writing and reading.
    EXPECT_EQ(platform::crc32("123456789"), 0xcbf43926u);
}

TEST(ZipStream, HandsOnEachFileCheckedAsItsLastByteComes) {
    std::string manifest;
    for (int i = 0; i < 400; ++i) manifest += "{\"frame\": " + std::to_string(i) + "},";
    const std::string first = "RIFF" + std::string(2000, '\x5a') + "WEBP";
    const std::string second = "RIFF" + std::string(3000, '\x33') + "WEBP";
    const std::string zip =
        bake::archive({{"manifest.json", manifest}, {"0.webp", first}, {"1.webp", second}});
    const std::vector<std::pair<std::string, std::string>> files{
        {"manifest.json", manifest}, {"0.webp", first}, {"1.webp", second}};

    // Whatever the pieces, each file comes whole, in order, once its last byte is in and not before.
    for (const std::size_t piece : {std::size_t(1), std::size_t(7), std::size_t(1000), zip.size()}) {
        SCOPED_TRACE(piece);
        std::vector<std::pair<std::string, std::string>> got;
        std::vector<std::size_t> when;
        std::size_t added = 0;
        platform::ZipStream stream(platform::inflateRaw, 1 << 20,
                                   [&](const std::string& name, std::string bytes) {
                                       got.emplace_back(name, std::move(bytes));
                                       when.push_back(added);
                                   });
        for (std::size_t at = 0; at < zip.size(); at += piece) {
            const std::string_view part = std::string_view(zip).substr(at, piece);
            // Counted before the bytes are handed over, so that `when` includes the piece during
            // which a file was completed.
            added += part.size();
            stream.add(part);
        }
        stream.finish();
        EXPECT_EQ(got, files);
        ASSERT_EQ(when.size(), 3u);
        const std::size_t secondEnds = zip.find(second) + second.size();
        EXPECT_GE(when[2], secondEnds);
        // The file must come out during the very piece that holds its last byte. With pieces of 1
        // byte that leaves exactly one value, secondEnds.
        EXPECT_LT(when[2], secondEnds + piece);
    }

    std::string listedTwice = zip;
    // The search starts at the directory, so the file's own header keeps the name 1.webp. The
    // directory then lists 0.webp twice, which does not match what came.
    const std::size_t listed = listedTwice.find("1.webp", listedTwice.find("PK\x01\x02"));
    listedTwice[listed] = '0';
    std::string flipped = zip;
    flipped[zip.find(first) + 1000] ^= 0x10;
    // `handedOn` is the number of files that get out before the error. A damaged file is held back
    // itself, while faults in the directory show only after all three have gone out, so a receiver
    // must not take the archive as complete before finish() returns.
    const struct {
        std::string what;
        std::string bytes;
        std::size_t limit;
        std::size_t handedOn;
        std::string error;
    } cases[] = {
        {"a stored byte changed", flipped, 1 << 20, 1, "bad pack: 0.webp is damaged"},
        {"cut short", zip.substr(0, zip.size() - 5), 1 << 20, 3, "bad pack: not an archive, or cut short"},
        {"cut in a file", zip.substr(0, zip.find(second) + 10), 1 << 20, 2,
         "bad pack: cut short, or its directory does not match"},
        {"a directory that lists another file", listedTwice, 1 << 20, 3,
         "bad pack: cut short, or its directory does not match"},
        {"beyond the limit", zip, zip.size() - 1, 3, "bad pack: too large"},
        {"no archive at all", manifest, 1 << 20, 0, "bad pack: not an archive"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::size_t handedOn = 0;
        platform::ZipStream stream(platform::inflateRaw, c.limit,
                                   [&](const std::string&, std::string) { ++handedOn; });
        // The error may come from add() or only from finish(), so both run inside the expectation.
        EXPECT_THAT(
            [&] {
                for (std::size_t at = 0; at < c.bytes.size(); at += 512)
                    stream.add(std::string_view(c.bytes).substr(at, 512));
                stream.finish();
            },
            ThrowsMessage<stage::PackError>(c.error));
        EXPECT_EQ(handedOn, c.handedOn);
    }
}

}  // namespace
