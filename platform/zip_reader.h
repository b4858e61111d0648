#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "stage/archive.h"

namespace platform {

/// Inflates raw deflate data into the `room` bytes at `out`, and tells how many it filled, or nothing if the
/// data is damaged.
using Inflate =
    std::function<std::optional<std::size_t>(std::string_view packed, char* out, std::size_t room)>;

/// A zip archive held in memory, for a platform that has an inflater but no zip library: its central
/// directory is read once, and each file, stored or deflated, is checked against its checksum. Throws
/// PackError.
class ZipReader final : public stage::Archive {
public:
    ZipReader(std::string_view bytes, Inflate inflate);

    std::string read(const std::string& name, std::size_t limit) override;

private:
    struct Entry {
        std::uint16_t method = 0;
        std::uint32_t crc = 0;
        std::uint32_t packed = 0;
        std::uint32_t size = 0;
        std::uint32_t local = 0;
    };

    std::string_view bytes_;
    Inflate inflate_;
    std::map<std::string, Entry, std::less<>> entries_;
};

/// The zip format's checksum.
std::uint32_t crc32(std::string_view bytes);

}  // namespace platform
