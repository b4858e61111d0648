// A libFuzzer target for the zip reader of the page, with zlib as its inflater. From the top of the project:
//
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -I. -o
//   build/zip-fuzzer tools/fuzz/zip_fuzzer.cpp platform/zip_reader.cpp -lz
//   build/zip-fuzzer -max_total_time=60 CORPUS build/data
//
// A baked pack is a good seed.

#include <zlib.h>

#include "platform/zip_reader.h"
#include "stage/pack.h"

namespace {

std::optional<std::size_t> inflateRaw(std::string_view packed, char* out, std::size_t room) {
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = uInt(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out);
    stream.avail_out = uInt(room);
    const int result = inflate(&stream, Z_FINISH);
    const std::size_t filled = room - stream.avail_out;
    inflateEnd(&stream);
    if (result != Z_STREAM_END && !(result == Z_BUF_ERROR && stream.avail_out == 0)) return std::nullopt;
    return filled;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        platform::ZipReader reader(std::string_view(reinterpret_cast<const char*>(data), size), inflateRaw);
        for (const char* name : {"manifest.json", "0.webp", "1.webp", "2.webp"}) {
            try {
                reader.read(name, 8 << 20);
            } catch (const stage::PackError&) {
            }
        }
    } catch (const stage::PackError&) {
    }
    return 0;
}
