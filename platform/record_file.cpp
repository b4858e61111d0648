#include "platform/record_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/record_text.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t LongestRecord = 1 << 16;
constexpr std::string_view DraftMark = ".new-";

struct Text {
    std::string text;  ///< At most one byte beyond the limit, which is enough to tell that it is too long.
    std::string unreadable;  ///< Why it cannot be read, if it cannot.
};

Text readText(const std::filesystem::path& file, std::size_t limit) {
    const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return {.unreadable = std::strerror(errno)};
    std::string text(limit + 1, '\0');
    std::size_t size = 0;
    ssize_t got = 0;
    while (size < text.size() && (got = read(descriptor, text.data() + size, text.size() - size)) > 0)
        size += std::size_t(got);
    const int reason = errno;
    close(descriptor);
    if (got < 0) return {.unreadable = std::strerror(reason)};
    text.resize(size);
    return {.text = std::move(text)};
}

/// A rename outlasts a power cut only once its folder is on the disk.
void syncFolder(const std::filesystem::path& folder) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    fsync(descriptor);
    close(descriptor);
}

}  // namespace

RecordFile::RecordFile(const std::filesystem::path& folder, shell::Trace trace)
    : file_(folder / "Ambrel"), trace_(std::move(trace)) {}

shell::Record RecordFile::load() {
    sweepDrafts();
    std::error_code error;
    if (!exists(file_, error) && !error) return {};
    const Text text = readText(file_, LongestRecord);
    if (!text.unreadable.empty()) {
        // It may be whole and only out of reach, so nothing may take its place.
        blocked_ = "the record cannot be read";
        trace_(blocked_ + ": " + text.unreadable);
        return {};
    }
    if (std::optional<shell::Record> record = readRecord(text.text)) return *record;
    setAside();
    return {};
}

void RecordFile::setAside() {
    std::error_code error;
    std::filesystem::path aside;
    for (int n = 1; aside.empty() || exists(symlink_status(aside, error)); ++n)
        aside = file_.string() + ".damaged-" + std::to_string(n);
    rename(file_, aside, error);
    if (error) blocked_ = "a damaged record is in the way";
    trace_("the record is damaged; " +
           (error ? "it cannot be set aside: " + error.message() : "it is now " + aside.string()));
}

/// A game that was stopped while it wrote leaves its draft behind. One that is still writing has a fresh one.
void RecordFile::sweepDrafts() {
    std::error_code error;
    const std::string prefix = file_.filename().string() + std::string(DraftMark);
    for (const auto& entry : std::filesystem::directory_iterator(file_.parent_path(), error)) {
        if (!entry.path().filename().string().starts_with(prefix) || !entry.is_regular_file(error)) continue;
        const auto age = std::filesystem::file_time_type::clock::now() - entry.last_write_time(error);
        if (!error && age > 1min) remove(entry.path(), error);
    }
}

void RecordFile::flush(const shell::Record& record) {
    if (!blocked_.empty()) return trace_("progress is not saved: " + blocked_);
    // A name of its own, made afresh, so that two games never write into one draft, and nothing that stands
    // in the folder already is followed or written through.
    std::string draft = file_.string() + std::string(DraftMark) + "XXXXXX";
    const int descriptor = mkostemp(draft.data(), O_CLOEXEC);
    if (descriptor < 0) {
        return trace_("progress is not saved: no draft can be made in " + file_.parent_path().string() +
                      ": " + std::strerror(errno));
    }
    const std::string text = writeRecord(record);
    bool written =
        write(descriptor, text.data(), text.size()) == ssize_t(text.size()) && fsync(descriptor) == 0;
    written = close(descriptor) == 0 && written;
    if (written && std::rename(draft.c_str(), file_.c_str()) == 0) return syncFolder(file_.parent_path());
    trace_("progress is not saved to " + file_.string() + ": " + std::strerror(errno));
    unlink(draft.c_str());
}

}  // namespace platform
