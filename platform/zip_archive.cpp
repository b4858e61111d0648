/*
 * Reads files by name from a zip archive in memory through libzip, and refuses what is missing,
 * too large or damaged with a PackError. The archive's bytes are not copied, so they must outlive
 * what `unzip` returns.
 */
#include "platform/zip_archive.h"

#include <zip.h>

#include "stage/pack.h"

namespace platform {
namespace {

class ZipArchive final : public stage::Archive {
public:
    explicit ZipArchive(std::string_view bytes) {
        zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr);
        if (source) zip_.reset(zip_open_from_source(source, ZIP_RDONLY, nullptr));
        // libzip takes over the source only when the opening succeeds; after a failure it is still
        // ours to free.
        if (!zip_) zip_source_free(source);
        if (!zip_) throw stage::PackError("bad pack: not an archive, or cut short");
    }

    std::string read(const std::string& name, std::size_t limit) override {
        zip_stat_t entry;
        require(zip_stat(zip_.get(), name.c_str(), 0, &entry) == 0, name + " is missing");
        require(entry.size <= limit, name + " is too large");

        const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(
            zip_fopen_index(zip_.get(), entry.index, 0), zip_fclose);
        // Asking for one byte more reaches the end of the entry, where its checksum is tested.
        std::string bytes(entry.size + 1, '\0');
        // An entry of 10 bytes gets a buffer of 11: the first read must return 10 and the second
        // 0, where a checksum error would give -1.
        require(file && zip_fread(file.get(), bytes.data(), bytes.size()) == zip_int64_t(entry.size) &&
                    zip_fread(file.get(), &bytes.back(), 1) == 0,
                name + " is damaged");
        bytes.pop_back();
        return bytes;
    }

private:
    static void require(bool holds, const std::string& otherwise) {
        if (!holds) throw stage::PackError("bad pack: " + otherwise);
    }

    std::unique_ptr<zip_t, decltype(&zip_discard)> zip_{nullptr, zip_discard};
};

}  // namespace

std::unique_ptr<stage::Archive> unzip(std::string_view bytes) {
    return std::make_unique<ZipArchive>(bytes);
}

}  // namespace platform
