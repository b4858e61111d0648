// A libFuzzer target for the pack reader and for all that trusts what it has read. From the top of the
// project:
//
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -I. -o
//   build/pack-fuzzer
//       tools/fuzz/pack_fuzzer.cpp stage/*.cpp platform/zip_archive.cpp -lzip

#include <zip.h>

#include "platform/zip_archive.h"
#include "stage/display_list.h"
#include "stage/stage.h"

namespace {

/// Checksums would stop nearly every mutation at the door, so an input is also tried as a sound pack's
/// manifest.
std::string asManifest(std::string_view manifest) {
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, nullptr);
    zip_source_keep(buffer);
    zip_t* zip = zip_open_from_source(buffer, ZIP_TRUNCATE, nullptr);
    for (const char* name : {"manifest.json", "0.webp", "1.webp"}) {
        const auto index =
            zip_file_add(zip, name, zip_source_buffer(zip, manifest.data(), manifest.size(), 0), 0);
        zip_set_file_compression(zip, index, ZIP_CM_STORE, 0);
    }
    zip_close(zip);
    std::string bytes(3 * manifest.size() + 1024, '\0');
    zip_source_open(buffer);
    bytes.resize(zip_source_read(buffer, bytes.data(), bytes.size()));
    zip_source_close(buffer);
    zip_source_free(buffer);
    return bytes;
}

void exercise(std::string_view bytes) try {
    const stage::ClassTable classes{{"a", [](auto&) { return std::make_unique<stage::Behaviour>(); }}};
    stage::Stage stage;
    stage::Clip& clip =
        stage.root().add(stage.build(std::make_shared<stage::Pack>(bytes, platform::unzip), classes));
    std::vector<stage::Coming> coming;
    for (int frame = 1; frame <= 3; ++frame) {
        frame == 2 ? clip.play(frame) : clip.show(frame);
        stage.advance(stage::Ms(100));
        stage.press(clip.touchBounds().centre());
        stage.release({10, 10});
        stage::displayList(stage.root());
        stage::displayList(stage.root(), 12, coming);
    }
} catch (const stage::PackError&) {
    // Refused, as it should be.
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    exercise({data, size});
    exercise(asManifest({data, size}));
    return 0;
}
