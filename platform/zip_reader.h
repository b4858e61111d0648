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

/// A file as an archive's directory lists it.
struct ZipEntry {
    std::uint16_t method = 0;
    std::uint32_t crc = 0;
    std::uint32_t packed = 0;
    std::uint32_t size = 0;
    std::uint32_t local = 0;  ///< Where its header starts.

    bool operator==(const ZipEntry&) const = default;
};

/// A zip archive held in memory, for a platform that has an inflater but no zip library: its central
/// directory is read once, and each file, stored or deflated, is checked against its checksum. Throws
/// PackError.
class ZipReader final : public stage::Archive {
public:
    ZipReader(std::string_view bytes, Inflate inflate);

    std::string read(const std::string& name, std::size_t limit) override;

private:
    std::string_view bytes_;
    Inflate inflate_;
    std::map<std::string, ZipEntry, std::less<>> entries_;
};

/// A zip archive read as its bytes come, so that its first files can be used before the last has come: each
/// file is handed on, checked against its checksum, as soon as its last byte is in. The files must carry
/// their sizes ahead of their data, as packs do, and the directory at the end must list just the files that
/// came. Throws PackError.
class ZipStream {
public:
    using File = std::function<void(const std::string& name, std::string bytes)>;

    /// `limit` bounds the archive's bytes and each file's unpacked size.
    ZipStream(Inflate inflate, std::size_t limit, File file);

    /// Takes the archive's next bytes, and hands on the files that they finish.
    void add(std::string_view bytes);
    /// The archive has ended.
    void finish();

private:
    /// Hands on the file that starts `held`, if all of it is in, and tells how many bytes it took; none if
    /// more must come first.
    std::size_t takeFile(std::string_view held);

    Inflate inflate_;
    std::size_t limit_;
    File file_;
    std::string held_;        ///< From the start of a file, or of the directory, on.
    std::size_t heldAt_ = 0;  ///< Where the bytes held start in the archive.
    bool inDirectory_ = false;
    std::map<std::string, ZipEntry, std::less<>> seen_;
};

/// The zip format's checksum.
std::uint32_t crc32(std::string_view bytes);

}  // namespace platform
