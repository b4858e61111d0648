/*
 * Takes zip archives apart, leaving only the inflating to a function of the caller's. `ZipReader`
 * has the whole archive, so it starts from the directory at the end and unpacks files on request.
 * `ZipStream` gets the bytes piece by piece, hands on each file as soon as it is complete, and
 * holds what it saw against the directory in `finish`. Both unpack through `unpack`, which tests
 * size and checksum, and both refuse bad data with a PackError.
 */
#include "platform/zip_reader.h"

#include <array>
#include <utility>

#include "stage/pack.h"

namespace platform {
namespace {

// Signatures as `number` reads them, lowest byte first: 0x04034b50 stands in the archive as the
// bytes 50 4b 03 04.
constexpr std::uint32_t EndSignature = 0x06054b50;
constexpr std::uint32_t EntrySignature = 0x02014b50;
constexpr std::uint32_t LocalSignature = 0x04034b50;
// The sizes cover the fixed part of each record; names, extra fields and comments follow it.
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
    // The last byte goes in first and ends up highest: 50 4b gives 0x4b50. The cast keeps bytes
    // above 0x7f from being extended with their sign.
    for (int i = width - 1; i >= 0; --i) value = value << 8 | std::uint8_t(bytes[at + i]);
    return value;
}

// Works out, for each value of a byte, what eight single-bit steps of the CRC do to it, so that
// `crc32` can take a whole byte per step.
constexpr std::array<std::uint32_t, 256> crcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

using Entries = std::map<std::string, ZipEntry, std::less<>>;

/// The directory at the end of an archive, read from its last bytes, which start at `base` in the archive.
Entries directory(std::string_view tail, std::size_t base) {
    const std::string notArchive = "not an archive, or cut short";
    require(tail.size() >= EndSize, notArchive);
    // The end record is last, after a comment of at most 64 KB.
    std::size_t end = tail.size() - EndSize;
    const std::size_t earliest = end > 0xffff ? end - 0xffff : 0;
    // Searches backwards, and takes a signature only if the comment length after it leads exactly
    // to the end, since a comment may hold the same four bytes. Without a comment, 100 bytes match
    // at once at 78: 78 + 22 + 0 = 100.
    while (number(tail, end, 4) != EndSignature || end + EndSize + number(tail, end + 20, 2) != tail.size()) {
        require(end > earliest, notArchive);
        --end;
    }
    const std::uint32_t count = number(tail, end + 10, 2);
    const std::uint32_t size = number(tail, end + 12, 4);
    const std::uint32_t start = number(tail, end + 16, 4);
    // Offsets in the archive become offsets in `tail` by taking `base` away, so `start` must not
    // lie before it.
    require(start != Wide && start >= base && std::size_t(start) - base + size <= end, notArchive);

    Entries entries;
    std::size_t at = start - base;
    for (std::uint32_t i = 0; i < count; ++i) {
        require(at + EntrySize <= end && number(tail, at, 4) == EntrySignature, notArchive);
        const std::size_t nameLength = number(tail, at + 28, 2);
        const std::size_t next =
            at + EntrySize + nameLength + number(tail, at + 30, 2) + number(tail, at + 32, 2);
        require(next <= end, notArchive);
        const ZipEntry entry{.method = std::uint16_t(number(tail, at + 10, 2)),
                             .crc = number(tail, at + 16, 4),
                             .packed = number(tail, at + 20, 4),
                             .size = number(tail, at + 24, 4),
                             .local = number(tail, at + 42, 4)};
        const std::string name(tail.substr(at + EntrySize, nameLength));
        require(entry.packed != Wide && entry.size != Wide && entry.local != Wide, name + " is too large");
        // A name listed twice keeps its first entry.
        entries.emplace(name, entry);
        at = next;
    }
    return entries;
}

/// A file's data, unpacked and checked against its checksum.
std::string unpack(const std::string& name, const ZipEntry& entry, std::string_view packed,
                   const Inflate& inflate) {
    const std::string damaged = name + " is damaged";
    std::string file;
    if (entry.method == Stored) {
        require(entry.packed == entry.size, damaged);
        file = packed;
    } else {
        require(entry.method == Deflated, name + " is packed in a way that this game does not read");
        // One byte more than the file should have shows a stream that runs on.
        file.resize(std::size_t(entry.size) + 1);
        const std::optional<std::size_t> filled = inflate(packed, file.data(), file.size());
        // An empty result equals no number, so a failed inflating ends here too. A file of 5 bytes
        // has room for 6, and a stream that fills all 6 is refused.
        require(filled == entry.size, damaged);
        file.pop_back();
    }
    require(crc32(file) == entry.crc, damaged);
    return file;
}

}  // namespace

std::uint32_t crc32(std::string_view bytes) {
    static constexpr std::array<std::uint32_t, 256> table = crcTable();
    std::uint32_t c = 0xffffffff;
    for (const char byte : bytes) c = table[(c ^ std::uint8_t(byte)) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffff;
}

ZipReader::ZipReader(std::string_view bytes, Inflate inflate)
    : bytes_(bytes), inflate_(std::move(inflate)), entries_(directory(bytes, 0)) {}

std::string ZipReader::read(const std::string& name, std::size_t limit) {
    const auto found = entries_.find(name);
    require(found != entries_.end(), name + " is missing");
    const ZipEntry& entry = found->second;
    require(entry.size <= limit, name + " is too large");

    const std::string damaged = name + " is damaged";
    require(std::size_t(entry.local) + LocalSize <= bytes_.size() &&
                number(bytes_, entry.local, 4) == LocalSignature,
            damaged);
    // The local header has its own lengths for name and extra field, and the extra field can
    // differ from the directory's. A header at 100 with a name of 8 and no extra field puts the
    // data at 138.
    const std::size_t data =
        entry.local + LocalSize + number(bytes_, entry.local + 26, 2) + number(bytes_, entry.local + 28, 2);
    // Without this test, `substr` would quietly hand over a shorter piece.
    require(data + entry.packed <= bytes_.size(), damaged);
    return unpack(name, entry, bytes_.substr(data, entry.packed), inflate_);
}

ZipStream::ZipStream(Inflate inflate, std::size_t limit, File file)
    : inflate_(std::move(inflate)), limit_(limit), file_(std::move(file)) {}

void ZipStream::add(std::string_view bytes) {
    require(heldAt_ + held_.size() + bytes.size() <= limit_, "too large");
    held_ += bytes;
    // The bytes of the files taken go at once, rather than each file's as it goes.
    std::size_t taken = 0;
    // `heldAt_` is the place in the archive of the first byte not yet taken, so it moves on with
    // each file while `held_` waits for the erase. Files of 40 and 60 bytes in the first 130 leave
    // `taken` and `heldAt_` at 100 and 30 bytes held.
    while (!inDirectory_) {
        const std::size_t size = takeFile(std::string_view(held_).substr(taken));
        if (size == 0) break;
        taken += size;
        heldAt_ += size;
    }
    held_.erase(0, taken);
}

// Returns how many bytes the file at the front took up, or 0 if more must come first or the
// directory has begun. The directory stays in `held_` for `finish`.
std::size_t ZipStream::takeFile(std::string_view held) {
    if (held.size() < 4) return 0;
    const std::uint32_t signature = number(held, 0, 4);
    if (signature == EntrySignature || signature == EndSignature) {
        inDirectory_ = true;
        return 0;
    }
    require(signature == LocalSignature, "not an archive");
    if (held.size() < LocalSize) return 0;
    // Encrypted, or with its sizes only after its data.
    require((number(held, 6, 2) & 0x9) == 0, "a file is packed in a way that this game does not read");
    const ZipEntry entry{.method = std::uint16_t(number(held, 8, 2)),
                         .crc = number(held, 14, 4),
                         .packed = number(held, 18, 4),
                         .size = number(held, 22, 4),
                         .local = std::uint32_t(heldAt_)};
    const std::size_t data = LocalSize + number(held, 26, 2) + number(held, 28, 2);
    // Tested before waiting for the data, so a file over the limit is refused from its header
    // alone.
    require(entry.packed <= limit_ && entry.size <= limit_, "a file is too large");
    if (held.size() < data + entry.packed) return 0;

    const std::string name(held.substr(LocalSize, number(held, 26, 2)));
    require(!seen_.contains(name), name + " is there twice");
    std::string file = unpack(name, entry, held.substr(data, entry.packed), inflate_);
    seen_.emplace(name, entry);
    file_(name, std::move(file));
    return data + entry.packed;
}

void ZipStream::finish() {
    // What is held now starts at `heldAt_`, which serves as the base for the directory's offsets.
    // Names and entries must agree with those met on the way, including where each file began.
    require(inDirectory_ && directory(held_, heldAt_) == seen_, "cut short, or its directory does not match");
}

}  // namespace platform
