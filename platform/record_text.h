#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shell/services.h"

namespace platform {

/// The record as a JSON object of whole numbers. Nothing if the text is not one, or holds a value that the
/// game would not have written.
std::optional<shell::Record> readRecord(std::string_view text);
std::string writeRecord(const shell::Record& record);

}  // namespace platform
