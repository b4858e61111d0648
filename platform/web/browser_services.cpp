/*
 * Gives the shell its record store, music, downloads and helpers by calling functions of the page.
 * A fetch is entered in a table under a number, and the page's answers find their way back by that
 * number: first the beginning and the pieces of a streamed one, then the result, which removes the
 * entry. An answer whose number is gone is dropped, so a cancelled fetch calls nobody back.
 */
#include "platform/web/browser_services.h"

#include <cstdlib>
#include <utility>

#include "platform/record_text.h"
#include "platform/web/calls.h"
#include "platform/zip_reader.h"
#include "shell/settings.h"

namespace platform::web {
namespace {

/// Memory that the browser filled for us.
std::string take(char* bytes, std::size_t size) {
    std::string taken(bytes, size);
    std::free(bytes);
    return taken;
}

std::optional<std::string> stored(const std::string& key) {
    std::size_t size = 0;
    char* bytes = web_storage_get(key.data(), key.size(), &size);
    if (!bytes) return std::nullopt;
    return take(bytes, size);
}

bool store(const std::string& key, const std::string& value) {
    return web_storage_set(key.data(), key.size(), value.data(), value.size()) != 0;
}

}  // namespace

shell::Record StoredRecord::load() {
    const std::optional<std::string> text = stored(key_);
    if (!text) return {};
    if (std::optional<shell::Record> record = readRecord(*text)) return *record;
    setAside(*text);
    return {};
}

void StoredRecord::setAside(const std::string& text) {
    std::string aside;
    // The first free name is taken, so earlier damaged records survive: if key_ is "save" and
    // save.damaged-1 exists, the text goes to save.damaged-2.
    for (int n = 1; aside.empty() || stored(aside); ++n) aside = key_ + ".damaged-" + std::to_string(n);
    blocked_ = !store(aside, text);
    // The original goes only once its copy is stored; otherwise it stays, and blocked_ keeps flush
    // from writing over it.
    if (!blocked_) web_storage_remove(key_.data(), key_.size());
    trace_("the record is damaged; " + (blocked_ ? "it cannot be set aside" : "it is now " + aside));
}

void StoredRecord::flush(const shell::Record& record) {
    if (blocked_) return trace_("progress is not saved: a damaged record is in the way");
    if (!store(key_, writeRecord(record))) trace_("progress is not saved: the browser refuses to store it");
}

Tune::Tune(const std::string& address) {
    web_tune_load(address.data(), address.size());
}

void Tune::play() {
    web_tune_play();
}

void Tune::stopAll() {
    web_tune_stop();
}

int Fetcher::fetch(const std::string& address, Limits limits, Done done) {
    return start(address, limits, {}, {.done = std::move(done)});
}

int Fetcher::stream(const std::string& address, Limits limits, Rest rest, Began began, Part part, Done done) {
    return start(address, limits, std::move(rest),
                 {.began = std::move(began), .part = std::move(part), .done = std::move(done)});
}

int Fetcher::start(const std::string& address, Limits limits, Rest rest, Waiting waiting) {
    const int id = next_++;
    const bool streams = bool(waiting.part);
    // Entered before the page is asked, so that an answer finds its entry however soon it comes.
    waiting_[id] = std::move(waiting);
    web_fetch(id, address.data(), address.size(), double(limits.bytes), double(limits.time.count()), streams,
              double(rest.at), rest.tag.data(), rest.tag.size());
    return id;
}

void Fetcher::cancel(int id) {
    if (waiting_.erase(id) > 0) web_fetch_cancel(id);
}

void Fetcher::deliver(int id, Result result) {
    const auto found = waiting_.find(id);
    if (found == waiting_.end()) return;
    const Done done = std::move(found->second.done);
    // The entry goes before the call, so that done may start or cancel fetches without touching
    // the entry it came from.
    waiting_.erase(found);
    done(std::move(result));
}

// Either may cancel its own fetch.
void Fetcher::deliverBegan(int id, const Answer& answer) {
    const auto found = waiting_.find(id);
    // Called through a copy, since a cancel from inside erases the entry and with it the stored
    // function.
    if (found != waiting_.end() && found->second.began) Began(found->second.began)(answer);
}

void Fetcher::deliverPart(int id, std::string_view bytes) {
    const auto found = waiting_.find(id);
    if (found != waiting_.end() && found->second.part) Part(found->second.part)(bytes);
}

void Downloader::fetch(const std::string& address, Done done) {
    cancel();
    current_ = fetcher_.fetch(address, {}, [this, done = std::move(done)](Fetcher::Result result) {
        // Cleared first, since done may start the next fetch, whose number must not be lost.
        current_ = 0;
        done({.bytes = std::move(result.bytes), .error = std::move(result.error)});
    });
}

void Downloader::cancel() {
    fetcher_.cancel(std::exchange(current_, 0));
}

std::optional<std::size_t> inflate(std::string_view packed, char* out, std::size_t room) {
    // A negative count means failure; 0 is a valid length.
    const int filled = web_inflate(packed.data(), packed.size(), out, room);
    return filled < 0 ? std::nullopt : std::optional<std::size_t>(filled);
}

std::unique_ptr<stage::Archive> unzip(std::string_view bytes) {
    return std::make_unique<ZipReader>(bytes, inflate);
}

std::string sha256(std::string_view bytes) {
    // 32 bytes of hash make 64 digits, and one more holds the closing zero.
    char hex[65] = {};
    web_sha256(bytes.data(), bytes.size(), hex);
    return hex;
}

void openLink(const std::string& address) {
    if (shell::isWebAddress(address)) web_open_link(address.data(), address.size());
}

}  // namespace platform::web
