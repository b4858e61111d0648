#include "platform/zip_reader.h"

#include <array>
#include <utility>

#include "stage/pack.h"

namespace platform {
namespace {

constexpr std::uint32_t EndSignature = 0x06054b50;
constexpr std::uint32_t EntrySignature = 0x02014b50;
constexpr std::uint32_t LocalSignature = 0x04034b50;
constexpr std::size_t EndSize = 22;
constexpr std::size_t EntrySize = 46;
constexpr std::size_t LocalSize = 30;
constexpr std::uint16_t Stored = 0;
constexpr std::uint16_t Deflated = 8;
/// What the format uses for a size or a count that only its 64-bit records hold; packs never need one.
constexpr std::uint32_t Wide = 0xffffffff;

void require(bool holds, const std::string& otherwise) {
    if (!holds) throw stage::PackError("bad pack: " + otherwise);
}

/// Little-endian numbers at an offset that the caller has checked.
std::uint32_t number(std::string_view bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) value = value << 8 | std::uint8_t(bytes[at + i]);
    return value;
}

constexpr std::array<std::uint32_t, 256> crcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

}  // namespace

std::uint32_t crc32(std::string_view bytes) {
    static constexpr std::array<std::uint32_t, 256> table = crcTable();
    std::uint32_t c = 0xffffffff;
    for (const char byte : bytes) c = table[(c ^ std::uint8_t(byte)) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffff;
}

ZipReader::ZipReader(std::string_view bytes, Inflate inflate) : bytes_(bytes), inflate_(std::move(inflate)) {
    const std::string notArchive = "not an archive, or cut short";
    require(bytes.size() >= EndSize, notArchive);
    // The end record is last, after a comment of at most 64 KB.
    std::size_t end = bytes.size() - EndSize;
    const std::size_t earliest = end > 0xffff ? end - 0xffff : 0;
    while (number(bytes, end, 4) != EndSignature ||
           end + EndSize + number(bytes, end + 20, 2) != bytes.size()) {
        require(end > earliest, notArchive);
        --end;
    }
    const std::uint32_t count = number(bytes, end + 10, 2);
    const std::uint32_t directorySize = number(bytes, end + 12, 4);
    const std::uint32_t directory = number(bytes, end + 16, 4);
    require(directory != Wide && std::size_t(directory) + directorySize <= end, notArchive);

    std::size_t at = directory;
    for (std::uint32_t i = 0; i < count; ++i) {
        require(at + EntrySize <= end && number(bytes, at, 4) == EntrySignature, notArchive);
        const std::size_t nameLength = number(bytes, at + 28, 2);
        const std::size_t next =
            at + EntrySize + nameLength + number(bytes, at + 30, 2) + number(bytes, at + 32, 2);
        require(next <= end, notArchive);
        const Entry entry{.method = std::uint16_t(number(bytes, at + 10, 2)),
                          .crc = number(bytes, at + 16, 4),
                          .packed = number(bytes, at + 20, 4),
                          .size = number(bytes, at + 24, 4),
                          .local = number(bytes, at + 42, 4)};
        const std::string name(bytes.substr(at + EntrySize, nameLength));
        require(entry.packed != Wide && entry.size != Wide && entry.local != Wide, name + " is too large");
        entries_.emplace(name, entry);
        at = next;
    }
}

std::string ZipReader::read(const std::string& name, std::size_t limit) {
    const auto found = entries_.find(name);
    require(found != entries_.end(), name + " is missing");
    const Entry& entry = found->second;
    require(entry.size <= limit, name + " is too large");

    const std::string damaged = name + " is damaged";
    require(std::size_t(entry.local) + LocalSize <= bytes_.size() &&
                number(bytes_, entry.local, 4) == LocalSignature,
            damaged);
    const std::size_t data =
        entry.local + LocalSize + number(bytes_, entry.local + 26, 2) + number(bytes_, entry.local + 28, 2);
    require(data + entry.packed <= bytes_.size(), damaged);
    const std::string_view packed = bytes_.substr(data, entry.packed);

    std::string file;
    if (entry.method == Stored) {
        require(entry.packed == entry.size, damaged);
        file = packed;
    } else {
        require(entry.method == Deflated, name + " is packed in a way that this game does not read");
        // One byte more than the file should have shows a stream that runs on.
        file.resize(std::size_t(entry.size) + 1);
        const std::optional<std::size_t> filled = inflate_(packed, file.data(), file.size());
        require(filled == entry.size, damaged);
        file.pop_back();
    }
    require(crc32(file) == entry.crc, damaged);
    return file;
}

}  // namespace platform
