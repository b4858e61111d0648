#pragma once

#include <filesystem>

#include "shell/services.h"

namespace platform {

/// The saved record, as a JSON file that is only ever replaced whole.
class RecordFile final : public shell::RecordStore {
public:
    RecordFile(const std::filesystem::path& folder, shell::Trace trace);

    /// A file that cannot be trusted is set aside under another name, so that nothing overwrites it. One that
    /// cannot be read is left where it is, and nothing is saved over it.
    shell::Record load() override;
    void flush(const shell::Record& record) override;

private:
    void setAside();
    void sweepDrafts();

    std::filesystem::path file_;
    shell::Trace trace_;
    /// Why nothing may be written, if something may not: a record that could not be read, or a damaged one
    /// that could not be moved out of the way.
    std::string blocked_;
};

}  // namespace platform
