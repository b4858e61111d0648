#include "platform/web/retries.h"

#include <emscripten/eventloop.h>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "platform/web/calls.h"

namespace platform::web {
namespace {

/// The pauses before the first tries again, in milliseconds; the last is kept from then on.
constexpr std::array<double, 5> Pauses = {1000, 2000, 4000, 8000, 10000};

void notice(const std::string& heading, const std::string& detail, bool reload) {
    web_notice(heading.data(), heading.size(), detail.data(), detail.size(), reload);
}

/// What the page says of a server that refused `what` for good; nothing if a later try may have it. No
/// answer at all (0), a server in trouble (5xx), one that gave up waiting for the request (408) and one that
/// is asked too often (429) may answer another time. A file that it does not have, or will not send, does not
/// come by waiting.
std::string refusal(int status, const std::string& what) {
    if (status < 400 || status >= 500 || status == 408 || status == 429) return {};
    if (status == 404 || status == 410) return "The server does not have " + what + ".";
    return "The server will not send " + what + ": it answered " + std::to_string(status) + ".";
}

}  // namespace

Retries::~Retries() {
    if (timer_) emscripten_clear_timeout(timer_);
}

int Retries::start(std::string what, Attempt attempt) {
    const int id = next_++;
    downloads_[id] = {.what = std::move(what), .attempt = std::move(attempt)};
    downloads_[id].attempt(id);
    return id;
}

void Retries::failed(int id, const std::string& reason, int status) {
    Download& download = downloads_.at(id);
    if (const std::string refused = refusal(status, download.what); !refused.empty()) return broken(refused);
    download.reason = reason;
    download.due = web_now() + Pauses[std::min<std::size_t>(download.tries++, Pauses.size() - 1)];
    tell();
    wake();
}

void Retries::going(int id) {
    Download& download = downloads_.at(id);
    const bool waited = !download.reason.empty();
    download = {.what = std::move(download.what), .attempt = std::move(download.attempt)};
    if (waited) tell();
}

void Retries::broken(const std::string& what) {
    if (std::exchange(broken_, true)) return;
    if (timer_) emscripten_clear_timeout(std::exchange(timer_, 0));
    notice("The game cannot start", what + " Reload the page to try again.", true);
}

void Retries::online() {
    for (auto& [id, download] : downloads_) {
        if (download.due >= 0) download.due = 0;
    }
    wake();
}

void Retries::setVisible(bool visible) {
    visible_ = visible;
    wake();
}

void Retries::wake() {
    if (timer_) emscripten_clear_timeout(std::exchange(timer_, 0));
    if (broken_ || !visible_) return;
    const double now = web_now();
    std::vector<int> due;
    for (const auto& [id, download] : downloads_) {
        if (download.due >= 0 && download.due <= now) due.push_back(id);
    }
    // A try goes out before the page hears how it went, so that none is made twice.
    for (const int id : due) downloads_.at(id).due = -1;
    for (const int id : due) downloads_.at(id).attempt(id);
    if (timer_) emscripten_clear_timeout(std::exchange(timer_, 0));

    double next = -1;
    for (const auto& [id, download] : downloads_) {
        if (download.due >= 0 && (next < 0 || download.due < next)) next = download.due;
    }
    if (next < 0) return;
    timer_ = emscripten_set_timeout(
        [](void* retries) {
            auto& self = *static_cast<Retries*>(retries);
            self.timer_ = 0;
            self.wake();
        },
        std::max(0.0, next - now), this);
}

void Retries::tell() const {
    if (broken_) return;
    for (const auto& [id, download] : downloads_) {
        if (!download.reason.empty())
            return notice("Waiting for the network…",
                          download.reason + " The game goes on by itself once the network is back.", false);
    }
    notice("", "", false);
}

}  // namespace platform::web
