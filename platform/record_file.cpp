/*
 * Keeps the player's progress in one file. `flush` writes a draft beside it and renames that over
 * the old record, so a crash midway leaves the old one whole. `load` moves a record that does not
 * parse to a free name and starts with an empty one.
 */
#include "platform/record_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "platform/files.h"
#include "platform/record_text.h"

namespace platform {
namespace {

bool writeAndSync(const std::filesystem::path& file, const std::string& text) {
    const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) return false;
    // A short write counts as a failure, since half a record must not replace a whole one.
    const bool written =
        write(descriptor, text.data(), text.size()) == ssize_t(text.size()) && fsync(descriptor) == 0;
    // Closes first, so that the descriptor is released even after a failed write.
    return close(descriptor) == 0 && written;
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
    std::error_code error;
    // Only a file known to be absent means a new player; an error in looking does not.
    if (!exists(file_, error) && !error) return {};
    if (std::optional<shell::Record> record = readRecord(readFile(file_, 1 << 16).value_or("")))
        return *record;
    setAside();
    return {};
}

void RecordFile::setAside() {
    std::error_code error;
    std::filesystem::path aside;
    // With `.damaged-1` taken it tries `.damaged-2`, as a rename would replace an earlier one.
    for (int n = 1; aside.empty() || exists(aside, error); ++n)
        aside = file_.string() + ".damaged-" + std::to_string(n);
    rename(file_, aside, error);
    blocked_ = bool(error);
    trace_("the record is damaged; " +
           (blocked_ ? "it cannot be set aside: " + error.message() : "it is now " + aside.string()));
}

void RecordFile::flush(const shell::Record& record) {
    if (blocked_) return trace_("progress is not saved: a damaged record is in the way");
    const std::filesystem::path draft = file_.string() + ".new";
    if (writeAndSync(draft, writeRecord(record)) && std::rename(draft.c_str(), file_.c_str()) == 0) {
        return syncFolder(file_.parent_path());
    }
    trace_("progress is not saved to " + file_.string() + ": " + std::strerror(errno));
    unlink(draft.c_str());
}

}  // namespace platform
