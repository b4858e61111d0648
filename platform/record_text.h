#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shell/services.h"

namespace platform {

/// What can be read of a record, a JSON object of whole numbers. Keys that the game does not use may hold
/// anything, and those that it cannot hold are left out; a key that it uses with a value that it could never
/// have written makes the whole record untrustworthy, and so does a text that is no such object.
std::optional<shell::Record> readRecord(std::string_view text);
std::string writeRecord(const shell::Record& record);

}  // namespace platform
