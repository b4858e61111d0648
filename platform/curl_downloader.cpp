#include "platform/curl_downloader.h"

#include <curl/curl.h>

#include <atomic>
#include <utility>

namespace platform {

/// What the downloader and its thread share. The thread owns it too, so a transfer that is given up can end
/// in its own time.
struct CurlDownloader::Transfer {
    using Clock = std::chrono::steady_clock;

    Limits limits;
    std::atomic_bool cancelled = false;
    std::atomic_bool finished = false;
    Result result;  ///< The thread's until `finished`.
    curl_off_t received = 0;
    Clock::time_point lastReceived = Clock::now();
    bool stalled = false;

    /// A server need not say how much it will send, nor keep to it.
    static std::size_t receive(const char* data, std::size_t, std::size_t size, Transfer* transfer) {
        if (transfer->result.bytes.size() + size > transfer->limits.bytes) return 0;
        transfer->result.bytes.append(data, size);
        return size;
    }

    /// Called at least once a second, whether anything arrives or not.
    static int progress(Transfer* transfer, curl_off_t, curl_off_t received, curl_off_t, curl_off_t) {
        const Clock::time_point now = Clock::now();
        if (received != transfer->received) {
            transfer->received = received;
            transfer->lastReceived = now;
        }
        transfer->stalled = now - transfer->lastReceived > transfer->limits.stall;
        return transfer->cancelled || transfer->stalled ? 1 : 0;
    }

    static void run(const std::shared_ptr<Transfer>& transfer, const std::string& address) {
        const Limits& limits = transfer->limits;
        CURL* easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, long{CURL_MAX_READ_SIZE});
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(limits.stall.count()));
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.bytes));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::receive);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Transfer::progress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.get());

        CURLcode outcome = curl_easy_perform(easy);
        curl_easy_cleanup(easy);
        // A stall, not a slow transfer, is what times out: a phone on a poor line may take minutes.
        if (transfer->stalled) outcome = CURLE_OPERATION_TIMEDOUT;
        if (outcome != CURLE_OK) {
            transfer->result.bytes.clear();
            transfer->result.error =
                curl_easy_strerror(outcome == CURLE_WRITE_ERROR ? CURLE_FILESIZE_EXCEEDED : outcome);
        }
        transfer->finished = true;
    }
};

CurlDownloader::CurlDownloader(Limits limits) : limits_(limits) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

CurlDownloader::~CurlDownloader() {
    cancel();
    if (!abandoned_) curl_global_cleanup();
}

void CurlDownloader::fetch(const std::string& address, Done done) {
    cancel();
    transfer_ = std::make_shared<Transfer>(limits_);
    done_ = std::move(done);
    thread_ = std::thread(&Transfer::run, transfer_, address);
}

void CurlDownloader::cancel() {
    if (!transfer_) return;
    transfer_->cancelled = true;
    if (transfer_->finished) {
        thread_.join();
    } else {
        abandoned_ = true;
        thread_.detach();
    }
    transfer_.reset();
    done_ = nullptr;
}

void CurlDownloader::poll() {
    if (!transfer_ || !transfer_->finished) return;
    thread_.join();
    const std::shared_ptr<Transfer> finished = std::move(transfer_);
    const Done done = std::exchange(done_, nullptr);
    done(std::move(finished->result));
}

}  // namespace platform
