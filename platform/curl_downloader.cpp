#include "platform/curl_downloader.h"

#include <curl/curl.h>

namespace platform {

struct CurlDownloader::Transfer {
    std::size_t limit;
    Done done;
    std::string bytes;
    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();

    ~Transfer() {
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        curl_multi_cleanup(multi);
    }

    /// A server need not say how much it will send, nor keep to it.
    static std::size_t receive(const char* data, std::size_t, std::size_t size, Transfer* transfer) {
        if (transfer->bytes.size() + size > transfer->limit) return 0;
        transfer->bytes.append(data, size);
        return size;
    }
};

CurlDownloader::CurlDownloader(Limits limits) : limits_(limits) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

CurlDownloader::~CurlDownloader() {
    cancel();
    curl_global_cleanup();
}

void CurlDownloader::fetch(const std::string& address, Done done) {
    transfer_.reset(new Transfer{limits_.bytes, std::move(done)});
    CURL* easy = transfer_->easy;
    curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, long{CURL_MAX_READ_SIZE});
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(limits_.time.count()));
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits_.bytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer_.get());
    curl_multi_add_handle(transfer_->multi, easy);
}

void CurlDownloader::cancel() {
    transfer_.reset();
}

void CurlDownloader::poll() {
    if (!transfer_) return;
    int running = 0;
    if (curl_multi_perform(transfer_->multi, &running) == CURLM_OK && running > 0) return;

    const CURLMsg* message = curl_multi_info_read(transfer_->multi, &running);
    const CURLcode outcome = message ? message->data.result : CURLE_FAILED_INIT;
    const std::unique_ptr<Transfer> finished = std::move(transfer_);
    if (outcome == CURLE_OK) return finished->done({.bytes = std::move(finished->bytes)});
    finished->done(
        {.error = curl_easy_strerror(outcome == CURLE_WRITE_ERROR ? CURLE_FILESIZE_EXCEEDED : outcome)});
}

}  // namespace platform
