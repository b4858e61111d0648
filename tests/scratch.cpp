/*
 * Makes a temporary folder that lasts as long as its object, and turns SVG text into packs there:
 * bake() writes art.svg, lays it out and packs it, and pack() opens the result as a stage::Pack.
 */
#include "tests/scratch.h"

#include <fstream>

#include "platform/zip_archive.h"
#include "tools/bake/pack_writer.h"

Scratch::Scratch() {
    std::string name = std::filesystem::temp_directory_path() / "quillmoor test XXXXXX";
    // mkdtemp fills in the six X's within the string itself, so the name is stored only after it
    // succeeds.
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a folder for the test");
    path_ = name;
}

Scratch::~Scratch() {
    std::error_code ignored;
    // The overload with an error code reports failure without throwing, which a destructor must
    // not do.
    remove_all(path_, ignored);
}

std::filesystem::path Scratch::write(const std::string& name, const std::string& bytes) const {
    create_directories((path_ / name).parent_path());
    std::ofstream(path_ / name, std::ios::binary) << bytes;
    return path_ / name;
}

std::string Scratch::read(const std::string& name) const {
    return bake::readFile(path_ / name);
}

std::string Scratch::bake(const std::string& content, const std::string& rootAttributes) const {
    // A second bake overwrites art.svg but finds the same cache folder.
    const bake::Layout layout(write("art.svg", "<svg " + rootAttributes + '>' + content + "</svg>"));
    bake::Painter painter(path_ / "cache");
    return bake::writePack(layout, painter);
}

stage::PackPtr Scratch::pack(const std::string& content, const std::string& rootAttributes) const {
    return std::make_shared<stage::Pack>(bake(content, rootAttributes), platform::unzip);
}
