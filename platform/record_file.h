#pragma once

#include <filesystem>

#include "shell/services.h"

namespace platform {

/// The saved record, as a JSON file that is only ever replaced whole.
class RecordFile final : public shell::RecordStore {
public:
    RecordFile(const std::filesystem::path& folder, shell::Trace trace);

    /// A file that cannot be trusted is set aside under another name, so that nothing overwrites it.
    shell::Record load() override;
    void flush(const shell::Record& record) override;

private:
    void setAside();

    std::filesystem::path file_;
    shell::Trace trace_;
    /// A damaged file could not be moved out of the way, so nothing may be written.
    bool blocked_ = false;
};

}  // namespace platform
