#pragma once

#include <chrono>
#include <memory>

#include "shell/services.h"

namespace platform {

/// Fetches http, https and file addresses a little at a time, on the game's own thread.
class CurlDownloader final : public shell::Downloader {
public:
    struct Limits {
        std::size_t bytes = stage::Pack::MaxBytes;
        std::chrono::milliseconds time = std::chrono::minutes(2);
    };

    CurlDownloader() : CurlDownloader(Limits{}) {}
    explicit CurlDownloader(Limits limits);
    ~CurlDownloader() override;

    void fetch(const std::string& address, Done done) override;
    void cancel() override;

    bool busy() const { return transfer_ != nullptr; }
    /// Does what can be done without waiting, and calls `done` if that was the rest.
    void poll();

private:
    struct Transfer;

    Limits limits_;
    std::unique_ptr<Transfer> transfer_;
};

}  // namespace platform
