#pragma once

#include <chrono>
#include <memory>
#include <thread>

#include "shell/services.h"

namespace platform {

/// Fetches http, https and file addresses on a thread of its own, so that neither a slow server nor a file
/// that blocks holds up the game. The result is handed over on the game's thread, by `poll`.
class CurlDownloader final : public shell::Downloader {
public:
    struct Limits {
        std::size_t bytes = stage::Pack::MaxBytes;
        /// A transfer that brings nothing for this long has stalled. One that is slow but steady goes on.
        std::chrono::milliseconds stall = std::chrono::seconds(30);
    };

    CurlDownloader() : CurlDownloader(Limits{}) {}
    explicit CurlDownloader(Limits limits);
    ~CurlDownloader() override;

    void fetch(const std::string& address, Done done) override;
    void cancel() override;

    bool busy() const { return transfer_ != nullptr; }
    /// Calls `done` if the transfer has finished. It never waits.
    void poll();

private:
    struct Transfer;

    Limits limits_;
    std::shared_ptr<Transfer> transfer_;
    std::thread thread_;
    Done done_;
    /// A cancelled transfer that may still be stuck in a read, which the library's cleanup must not pull from
    /// under it.
    bool abandoned_ = false;
};

}  // namespace platform
