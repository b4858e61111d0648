#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "shell/services.h"

// The shell's services, as a browser gives them.
namespace platform::web {

/// The record under one key of the page's local storage, as the same JSON text as on the desktop.
class StoredRecord final : public shell::RecordStore {
public:
    StoredRecord(std::string key, shell::Trace trace) : key_(std::move(key)), trace_(std::move(trace)) {}

    /// A value that cannot be trusted is set aside under another key, so that nothing overwrites it.
    shell::Record load() override;
    void flush(const shell::Record& record) override;

private:
    void setAside(const std::string& text);

    std::string key_;
    shell::Trace trace_;
    bool blocked_ = false;
};

class Tune final : public shell::Music {
public:
    explicit Tune(const std::string& address);
    void play() override;
    void stopAll() override;
};

/// Fetches addresses in the page, several at a time; the answers come between other events.
class Fetcher {
public:
    struct Limits {
        std::size_t bytes = stage::Pack::MaxBytes;
        std::chrono::milliseconds time = std::chrono::minutes(2);
    };
    /// What a fetch brought, or why it failed; `status` is the server's number for an answer that refused
    /// it, and 0 for a fetch that failed without one, or did not fail.
    struct Result {
        std::string bytes;
        std::string error;  ///< Empty on success.
        int status = 0;
    };
    using Done = std::function<void(Result)>;
    /// Where a streamed answer starts in the whole file, the size that the whole is said to have (0 if it is
    /// not known), and the server's tag for this version of the file (empty if it gives none).
    struct Answer {
        std::size_t at = 0;
        std::size_t whole = 0;
        std::string tag;
    };
    /// The rest of a file from byte `at` on, if the server still has the version that `tag` names; otherwise
    /// the server sends the whole.
    struct Rest {
        std::size_t at = 0;
        std::string tag;
    };
    using Began = std::function<void(const Answer& answer)>;
    /// A piece of what a fetch brings.
    using Part = std::function<void(std::string_view bytes)>;

    /// Returns a number by which to cancel it.
    int fetch(const std::string& address, Limits limits, Done done);
    /// Tells what the answer is once it begins, then hands on each piece as it comes; `done` then has no
    /// bytes.
    int stream(const std::string& address, Limits limits, Rest rest, Began began, Part part, Done done);
    void cancel(int id);
    /// The browser's answer to a fetch.
    void deliver(int id, Result result);
    void deliverBegan(int id, const Answer& answer);
    void deliverPart(int id, std::string_view bytes);

private:
    struct Waiting {
        Began began;
        Part part;
        Done done;
    };

    int start(const std::string& address, Limits limits, Rest rest, Waiting waiting);

    std::map<int, Waiting> waiting_;
    int next_ = 1;
};

/// The shell's downloader: one fetch at a time, with the desktop's limits.
class Downloader final : public shell::Downloader {
public:
    explicit Downloader(Fetcher& fetcher) : fetcher_(fetcher) {}
    void fetch(const std::string& address, Done done) override;
    void cancel() override;

private:
    Fetcher& fetcher_;
    int current_ = 0;
};

/// Inflates raw deflate data with the page's inflater.
std::optional<std::size_t> inflate(std::string_view packed, char* out, std::size_t room);
/// Reads a zip archive in the page's memory.
std::unique_ptr<stage::Archive> unzip(std::string_view bytes);
/// In lower-case hexadecimal.
std::string sha256(std::string_view bytes);

void openLink(const std::string& address);

}  // namespace platform::web
