#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace platform {

/// Raw deflate data inflated by zlib into the `room` bytes at `out`, as a browser's inflater does it for the
/// zip reader: how many bytes it filled, or nothing if the data is damaged.
std::optional<std::size_t> inflateRaw(std::string_view packed, char* out, std::size_t room);

}  // namespace platform
