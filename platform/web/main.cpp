#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <random>

#include "platform/files.h"
#include "platform/house_ads.h"
#include "platform/web/browser_services.h"
#include "platform/web/calls.h"
#include "platform/web/retries.h"
#include "platform/web/screen.h"
#include "platform/zip_reader.h"
#include "rooms/rooms.h"
#include "shell/main_clip.h"

// The game in a page. The browser calls in on each event; between events nothing runs, and at rest no frame
// is asked for.
namespace platform::web {
namespace {

using namespace std::chrono_literals;
using stage::Ms;

constexpr const char* DataFolder = "data/";
/// How much of a pack is read at a time until its manifest is in.
constexpr std::size_t ManifestPiece = 64 << 10;
/// What the page says of a pack that is not the same file as the part of it that came.
constexpr const char* ChangedOnServer = "The game was updated on its server while it was coming.";

void trace(std::string_view line) {
    std::cerr << "quillmoor: " << line << '\n';
}

Ms wallClock() {
    return Ms(std::int64_t(web_now()));
}

/// A reason as the page says it: "the server answered 503" is "The server answered 503."
std::string sentence(std::string reason) {
    if (!reason.empty()) reason[0] = char(std::toupper(static_cast<unsigned char>(reason[0])));
    return reason + ".";
}

/// The packs that ship with the game. The shell's own streams in: the game starts as soon as its manifest is
/// in, and its pictures show as they come. The cards' pack comes whole before the game starts; a level's is
/// fetched when the level starts, and kept only while something uses it, so that the pictures of a level
/// that was left are let go. The browser's cache has their bytes for the next time.
class ShippedPacks final : public shell::Packs {
public:
    explicit ShippedPacks(Fetcher& fetcher) : fetcher_(fetcher) {}

    void keep(const std::string& name, std::string bytes) { bytes_[name] = std::move(bytes); }

    /// Reads a pack, `what` to the player, as it streams in. `started` is called once it can be used, and
    /// `came` each time more of its pictures have come. A download that breaks off is asked for again by
    /// `retries`, from where it stopped; a pack that fails its checks, or that changes on the server once the
    /// game has some of it, comes no further.
    void stream(const std::string& name, std::string what, Retries& retries, std::function<void()> started,
                std::function<void()> came) {
        Stream& stream = streams_[name];
        stream.started = std::move(started);
        stream.came = std::move(came);
        stream.retries = &retries;
        readAfresh(name);
        stream.download = retries.start(std::move(what), [this, name](int) { ask(name); });
    }

    stage::PackPtr pack(const std::string& name) override {
        if (const auto streaming = streams_.find(name); streaming != streams_.end() && streaming->second.pack)
            return streaming->second.pack;
        if (stage::PackPtr pack = inUse_[name].lock()) return pack;
        const auto found = bytes_.find(name);
        if (found == bytes_.end()) throw stage::PackError(name + ".pack has not come");
        const std::string bytes = std::move(found->second);
        bytes_.erase(found);
        return open(name, bytes);
    }

    void fetch(const std::string& name, Done done) override {
        cancel();
        if (stage::PackPtr pack = inUse_[name].lock()) return done({.pack = std::move(pack)});
        current_ = fetcher_.fetch(DataFolder + name + ".pack", {}, [this, name, done](Fetcher::Result got) {
            current_ = 0;
            Result result;
            try {
                if (!got.error.empty())
                    throw stage::PackError(name + ".pack cannot be fetched: " + got.error);
                result.pack = open(name, got.bytes);
            } catch (const stage::PackError& error) {
                result.error = error.what();
            }
            done(std::move(result));
        });
    }

    void cancel() override { fetcher_.cancel(std::exchange(current_, 0)); }

    double loaded(const std::string& name) const override {
        const auto found = streams_.find(name);
        if (found == streams_.end() || found->second.whole) return 1;
        const Stream& stream = found->second;
        // Not all of it before its last byte is in: the size that a server declares may count otherwise.
        return stream.expected > 0 ? std::min(double(stream.received) / double(stream.expected), 0.99) : 0;
    }

private:
    struct Stream {
        std::unique_ptr<ZipStream> zip;
        std::shared_ptr<stage::Pack> pack;
        std::function<void()> started;
        std::function<void()> came;
        Retries* retries = nullptr;
        int download = 0;
        int fetch = 0;
        std::size_t received = 0;
        std::size_t expected = 0;
        std::size_t skip = 0;  ///< What the answer sends again of the bytes that came before it.
        std::string tag;
        bool whole = false;
    };

    /// Reads the pack from its first byte, before any of its files has been handed on.
    void readAfresh(const std::string& name) {
        Stream& stream = streams_.at(name);
        stream.received = 0;
        stream.zip = std::make_unique<ZipStream>(
            inflate, stage::Pack::MaxBytes, [&stream](const std::string& file, std::string bytes) {
                if (stream.pack) return stream.pack->arrive(file, std::move(bytes));
                if (file != "manifest.json")
                    throw stage::PackError("bad pack: its manifest does not come first");
                stream.pack = std::make_shared<stage::Pack>(bytes);
            });
    }

    /// Asks for the pack from the first byte that has not come.
    void ask(const std::string& name) {
        Stream& stream = streams_.at(name);
        stream.fetch = fetcher_.stream(
            DataFolder + name + ".pack", {}, {.at = stream.received, .tag = stream.tag},
            [this, name](const Fetcher::Answer& answer) { began(name, answer); },
            [this, name](std::string_view bytes) { take(name, bytes); },
            [this, name](Fetcher::Result got) { ended(name, std::move(got)); });
    }

    /// An answer that goes on from where the last one stopped is read on. One that starts from the first byte
    /// again is read afresh if none of the pack's files has been handed on, and past the bytes that came if
    /// the server's tag shows the same file. Any other is of a file that changed on the server under the
    /// game: its bytes must not be joined to the old file's.
    void began(const std::string& name, const Fetcher::Answer& answer) {
        Stream& stream = streams_.at(name);
        stream.skip = 0;
        if (stream.received > 0 && answer.at == 0 && !stream.pack) {
            readAfresh(name);
        } else if (stream.received > 0 && answer.at == 0 && !stream.tag.empty() && answer.tag == stream.tag &&
                   answer.whole == stream.expected) {
            stream.skip = stream.received;
        } else if (answer.at != stream.received ||
                   (stream.received > 0 && stream.expected > 0 && answer.whole != stream.expected)) {
            return fail(name, "it changed on the server while it came", ChangedOnServer);
        }
        stream.tag = answer.tag;
        stream.expected = answer.whole;
        stream.retries->going(stream.download);
    }

    void take(const std::string& name, std::string_view bytes) {
        Stream& stream = streams_.at(name);
        const std::size_t again = std::min(stream.skip, bytes.size());
        stream.skip -= again;
        bytes.remove_prefix(again);
        if (bytes.empty()) return;
        const bool hadPack = stream.pack != nullptr;
        stream.received += bytes.size();
        bool startedNow = false;
        try {
            // Until the manifest is in, the bytes are read a piece at a time, so that the game can start as
            // soon as it is, before the pictures that came in the same answer are checked and handed on.
            while (!stream.pack && bytes.size() > ManifestPiece) {
                stream.zip->add(bytes.substr(0, ManifestPiece));
                bytes.remove_prefix(ManifestPiece);
            }
            if (!hadPack && stream.pack) {
                startedNow = true;
                stream.started();
            }
            stream.zip->add(bytes);
        } catch (const stage::PackError& error) {
            return fail(name, error.what());
        }
        if (!hadPack && !startedNow && stream.pack) return stream.started();
        if (stream.pack) stream.came();
    }

    void ended(const std::string& name, Fetcher::Result got) {
        Stream& stream = streams_.at(name);
        stream.fetch = 0;
        // The rest was asked for past the end of the file on the server: it is shorter now, so another file.
        if (got.status == 416 && stream.received > 0)
            return fail(name, "it changed on the server while it came: " + got.error, ChangedOnServer);
        // An answer cut short of the size that it declared broke off as much as one that failed.
        if (got.error.empty() && stream.received < stream.expected) got.error = "the connection broke off";
        if (!got.error.empty()) {
            trace(name + ".pack: " + got.error + ", at byte " + std::to_string(stream.received));
            return stream.retries->failed(stream.download, sentence(got.error), got.status);
        }
        try {
            stream.zip->finish();
            if (!stream.pack || !stream.pack->whole())
                throw stage::PackError("bad pack: pictures are missing");
        } catch (const stage::PackError& error) {
            return fail(name, error.what());
        }
        stream.zip.reset();
        stream.whole = true;
        stream.came();
    }

    /// The pack comes no further, and the page asks for a reload.
    void fail(const std::string& name, const std::string& error,
              const std::string& told = "Some of the game’s pictures came damaged.") {
        Stream& stream = streams_.at(name);
        fetcher_.cancel(std::exchange(stream.fetch, 0));
        stream.zip.reset();
        trace(name + ".pack: " + error);
        stream.retries->broken(told);
    }

    stage::PackPtr open(const std::string& name, std::string_view bytes) {
        try {
            stage::PackPtr pack = std::make_shared<stage::Pack>(bytes, unzip);
            inUse_[name] = pack;
            return pack;
        } catch (const stage::PackError& error) {
            throw stage::PackError(name + ".pack: " + error.what());
        }
    }

    Fetcher& fetcher_;
    std::map<std::string, std::string> bytes_;
    std::map<std::string, std::weak_ptr<const stage::Pack>> inUse_;
    std::map<std::string, Stream> streams_;
    int current_ = 0;
};

/// The fonts in the data folder, by the names that the desktop gives them.
Screen::Fonts fontAddresses() {
    const Fonts files = GameFolder(DataFolder).fonts();
    Screen::Fonts addresses;
    std::transform(files.begin(), files.end(), addresses.begin(),
                   [](const auto& file) { return file.string(); });
    return addresses;
}

class Game {
public:
    Game(const shell::Settings& settings, ShippedPacks& packs, Fetcher& fetcher)
        : screen_(fontAddresses()),
          packs_(packs),
          ads_(stage_, packs.pack("ads")),
          record_("Ambrel", trace),
          tune_(GameFolder(DataFolder).tune().string()),
          fetcher_(fetcher),
          downloader_(fetcher) {
        const shell::Services services{
            .record = record_,
            .music = tune_,
            .ads = ads_,
            .downloader = downloader_,
            .packs = packs,
            .packages = {.unpack = unzip, .sha256 = sha256},
            .openLink = openLink,
            .exit = [] { web_exit(); },
            .random = [engine = std::mt19937(std::random_device()())]() mutable { return engine() / 0x1p32; },
            .trace = trace,
        };
        main_ = &shell::Main::start(stage_, services, settings, rooms::classes());
        ads_.raise();
        last_ = wallClock();
        settle();
    }

    void pointer(int kind, double x, double y) {
        run([&] {
            const stage::Point at = screen_.stageToOutput().inverse()(stage::Point{x, y});
            if (kind == 0) stage_.press(at);
            if (kind == 1) stage_.move(at);
            if (kind == 2) stage_.release(at);
        });
        // What the touch brought is decoded meanwhile, not from the frame that is to show it.
        if (exposed_) screen_.ask(stage_.root());
    }

    /// The back key closes an advertisement before anything else.
    void back() {
        run([&] {
            if (!ads_.dismiss()) main_->handleKeys();
        });
    }

    void setForeground(bool foreground) {
        if (std::exchange(foreground_, foreground) == foreground) return;
        run([&] { foreground ? main_->onActivate() : main_->onDeactivate(); });
    }

    void exposed() {
        exposed_ = true;
        settle();
    }

    void decoded(int id, bool good) {
        if (screen_.decoded(id, good)) picturesCame();
    }

    void fontLoaded(int face, bool good) {
        if (!good) trace(std::string("the font of ") + std::string(stage::Faces.at(face)) + " cannot be had");
        if (screen_.fontLoaded(face, good)) picturesCame();
    }

    /// A picture that the last frame waited for may be in. Once the shell's pack is whole, the face that
    /// most text is set in is fetched, before a room needs it: sooner, it would share a slow line with the
    /// pack.
    void picturesCame() {
        if (packs_.loaded("shell") >= 1) screen_.loadFont(0);
        picturesDue_ = false;
        settle();
    }

    void fetched(int id, Fetcher::Result result) {
        run([&] { fetcher_.deliver(id, std::move(result)); });
    }

    void frame() {
        frameAsked_ = false;
        advance([] {});
        exposed_ |= stage_.takeChanged();
        if (exposed_ && !picturesDue_) {
            picturesDue_ = !screen_.draw(stage_.root());
            exposed_ = picturesDue_;
        }
        settle();
    }

private:
    /// Brings the stage up to the present, lets `event` happen, and asks for what must follow.
    template <typename Event>
    void run(Event&& event) {
        advance(event);
        settle();
    }

    template <typename Event>
    void advance(Event&& event) {
        const Ms now = wallClock();
        try {
            stage_.advance(now - std::exchange(last_, now));
            event();
        } catch (const stage::ArtError& error) {
            // One step of a faulty room is lost; the player can still leave by the options panel.
            trace(error.what());
        }
    }

    /// Asks for a frame if the picture must change, and for a wake-up when something is due.
    void settle() {
        exposed_ |= stage_.takeChanged();
        if (std::exchange(handCursor_, stage_.handCursor()) != handCursor_) web_set_hand_cursor(handCursor_);
        if (((exposed_ && !picturesDue_) || stage_.schedule().tweening()) && !frameAsked_) {
            frameAsked_ = true;
            web_request_frame();
        }
        if (timer_) emscripten_clear_timeout(std::exchange(timer_, 0));
        if (const std::optional<Ms> quiet = stage_.schedule().quietFor()) {
            timer_ = emscripten_set_timeout(
                [](void* game) {
                    auto& self = *static_cast<Game*>(game);
                    self.timer_ = 0;
                    self.run([] {});
                },
                double(std::max(Ms(0), *quiet).count()), this);
        }
    }

    stage::Stage stage_;
    Screen screen_;
    ShippedPacks& packs_;
    HouseAds ads_;
    StoredRecord record_;
    Tune tune_;
    Fetcher& fetcher_;
    Downloader downloader_;
    shell::Main* main_ = nullptr;
    Ms last_{};
    long timer_ = 0;
    bool frameAsked_ = false;
    bool exposed_ = true;
    bool picturesDue_ = false;  ///< The last draw waits for the browser to decode a picture.
    bool foreground_ = true;
    bool handCursor_ = false;
};

/// What the page has before the game starts, and the game once it has.
struct Page {
    Fetcher fetcher;
    Retries retries;
    ShippedPacks packs{fetcher};
    std::optional<shell::Settings> settings;
    std::unique_ptr<Game> game;
    int waiting = 0;
};

Page page;

/// Nothing more comes, and the page asks for a reload.
void fail(const std::string& told, const std::string& error) {
    trace(error);
    page.retries.broken(told);
}

void startWhenReady() {
    if (--page.waiting > 0 || !page.settings) return;
    try {
        page.game = std::make_unique<Game>(*page.settings, page.packs, page.fetcher);
    } catch (const std::exception& error) {
        fail("Some of the game’s files came damaged.", error.what());
    }
}

/// Fetches a file of the data folder that the game needs to start, `what` to the player, again while the
/// network fails it, and hands on its bytes.
void fetchForStart(const std::string& file, std::string what, Fetcher::Limits limits,
                   std::function<void(std::string bytes)> use) {
    page.retries.start(std::move(what), [file, limits, use = std::move(use)](int download) {
        page.fetcher.fetch(DataFolder + file, limits, [file, use, download](Fetcher::Result result) {
            if (!result.error.empty()) {
                trace(file + ": " + result.error);
                return page.retries.failed(download, sentence(result.error), result.status);
            }
            page.retries.going(download);
            use(std::move(result.bytes));
        });
    });
}

void open() {
    web_start();

    // The small files are asked for first: asked for after the shell's pack, their answers were handed on
    // only once all of the pack had been read, and the game needs all three to start.
    page.waiting = 3;
    fetchForStart("settings.json", "the game’s settings", {.bytes = 1 << 20}, [](std::string bytes) {
        try {
            shell::Settings settings = shell::Settings::parse(bytes);
            // The game's own data folder, on the server that serves the page.
            if (settings.levelServer.starts_with("file:./")) settings.levelServer = DataFolder;
            page.settings = std::move(settings);
        } catch (const shell::SettingsError& error) {
            return fail("The game’s settings cannot be read.", std::string("settings.json: ") + error.what());
        }
        startWhenReady();
    });
    fetchForStart("ads.pack", "the pictures of the game’s banners", {}, [](std::string bytes) {
        page.packs.keep("ads", std::move(bytes));
        startWhenReady();
    });
    page.packs.stream("shell", "the game’s pictures", page.retries, startWhenReady, [] {
        if (page.game) page.game->picturesCame();
    });
}

}  // namespace
}  // namespace platform::web

using platform::web::page;

// The browser's events, from browser.js.
extern "C" {

EMSCRIPTEN_KEEPALIVE void web_pointer(int kind, double x, double y) {
    if (page.game) page.game->pointer(kind, x, y);
}

EMSCRIPTEN_KEEPALIVE void web_back() {
    if (page.game) page.game->back();
}

EMSCRIPTEN_KEEPALIVE void web_foreground(int foreground) {
    page.retries.setVisible(foreground != 0);
    if (page.game) page.game->setForeground(foreground != 0);
}

EMSCRIPTEN_KEEPALIVE void web_online() {
    page.retries.online();
}

EMSCRIPTEN_KEEPALIVE void web_exposed() {
    if (page.game) page.game->exposed();
}

EMSCRIPTEN_KEEPALIVE void web_frame() {
    if (page.game) page.game->frame();
}

EMSCRIPTEN_KEEPALIVE void web_image_decoded(int id, int good) {
    if (page.game) page.game->decoded(id, good != 0);
}

EMSCRIPTEN_KEEPALIVE void web_font_loaded(int face, int good) {
    if (page.game) page.game->fontLoaded(face, good != 0);
}

EMSCRIPTEN_KEEPALIVE void web_fetch_began(int id, double at, double whole, char* tag, std::size_t length) {
    const std::unique_ptr<char, decltype(&std::free)> held(tag, std::free);
    page.fetcher.deliverBegan(
        id, {.at = std::size_t(at), .whole = std::size_t(whole), .tag = std::string(tag, length)});
}

EMSCRIPTEN_KEEPALIVE void web_fetch_part(int id, char* bytes, std::size_t size) {
    const std::unique_ptr<char, decltype(&std::free)> held(bytes, std::free);
    page.fetcher.deliverPart(id, std::string_view(bytes, size));
}

EMSCRIPTEN_KEEPALIVE void web_fetched(int id, char* bytes, std::size_t size, char* error, int status) {
    platform::web::Fetcher::Result result{
        .bytes = std::string(bytes, size), .error = error, .status = status};
    std::free(bytes);
    std::free(error);
    if (page.game) return page.game->fetched(id, std::move(result));
    page.fetcher.deliver(id, std::move(result));
}
}

int main() {
    platform::web::open();
}
