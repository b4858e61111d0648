#pragma once

#include <memory>
#include <string_view>

#include "stage/archive.h"

namespace platform {

/// Opens a zip archive held in memory. Throws stage::PackError if it is not one.
std::unique_ptr<stage::Archive> unzip(std::string_view bytes);

}  // namespace platform
