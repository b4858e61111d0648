// A libFuzzer target for the zip readers of the page, whole and streaming, with zlib as their inflater. From
// the top of the project:
//
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -I. -o
//   build/zip-fuzzer tools/fuzz/zip_fuzzer.cpp platform/zip_reader.cpp platform/raw_inflate.cpp -lz
//   build/zip-fuzzer -max_total_time=60 CORPUS build/data
//
// A baked pack is a good seed.

#include "platform/raw_inflate.h"
#include "platform/zip_reader.h"
#include "stage/pack.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        platform::ZipReader reader(std::string_view(reinterpret_cast<const char*>(data), size),
                                   platform::inflateRaw);
        for (const char* name : {"manifest.json", "0.webp", "1.webp", "2.webp"}) {
            try {
                reader.read(name, 8 << 20);
            } catch (const stage::PackError&) {
            }
        }
    } catch (const stage::PackError&) {
    }
    // The same bytes as they might stream in, in pieces of a size that the first byte picks.
    try {
        const std::string_view bytes(reinterpret_cast<const char*>(data), size);
        const std::size_t piece = size > 0 ? 1 + data[0] % 64 : 1;
        platform::ZipStream stream(platform::inflateRaw, 8 << 20, [](const std::string&, std::string) {});
        for (std::size_t at = 0; at < size; at += piece) stream.add(bytes.substr(at, piece));
        stream.finish();
    } catch (const stage::PackError&) {
    }
    return 0;
}
