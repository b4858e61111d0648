/*
 * Offers three commands, chosen by the first argument and the number of arguments: bake a pack,
 * render a tune or paint a picture. Packing runs Layout, then the painter, then writePack, and
 * puts the result on disk only after stage::Pack has read it back. Arguments that fit no command
 * print the usage and return 2; a std::exception prints its message and returns 1.
 */
#include <fstream>
#include <iostream>

#include "platform/zip_archive.h"
#include "tools/bake/pack_writer.h"
#include "tools/bake/picture.h"
#include "tools/bake/tune.h"

namespace {

constexpr const char* Usage =
    "usage: quillmoor-bake pack ROOT.svg OUT.pack CACHE_DIR [DEPFILE]\n"
    "       quillmoor-bake tune SCORE OUT.wav\n"
    "       quillmoor-bake picture PLAIN.svg WIDTH OUT.png|OUT.webp\n";

void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    if (file.has_parent_path()) create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << bytes;
    // Closing flushes what is still buffered, so the one test below covers opening, writing and
    // flushing alike.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

/// A rule in the manner of make, which tells the build when to bake again.
std::string dependencyRule(const std::string& pack, std::vector<std::string> files) {
    files.insert(files.begin(), pack + ':');
    std::string rule;
    for (const std::string& file : files) {
        for (const char c : file) rule += c == ' ' ? "\\ " : std::string(1, c);
        rule += ' ';
    }
    return rule + '\n';
}

}  // namespace

int main(int argc, char** argv) try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "tune") {
        writeFile(args[2], bake::renderTune(args[1]));
    } else if (args.size() == 4 && args[0] == "picture") {
        bake::paintPicture(args[1], std::stoi(args[2]), args[3]);
    } else if ((args.size() == 4 || args.size() == 5) && args[0] == "pack") {
        const bake::Layout layout(args[1]);
        bake::Painter painter(args[3]);
        const std::string bytes = bake::writePack(layout, painter);
        // Built only to be read: if this throws, control leaves before writeFile and an earlier
        // pack on disk stays as it was.
        const stage::Pack readsBack(bytes, platform::unzip);
        writeFile(args[2], bytes);
        if (args.size() == 5) writeFile(args[4], dependencyRule(args[2], layout.files()));
        std::cout << std::filesystem::path(args[2]).filename().string() << ": " << bytes.size() / 1024
                  << " KB, " << painter.painted() << " pictures painted\n";
    } else {
        std::cerr << Usage;
        return 2;
    }
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
}
