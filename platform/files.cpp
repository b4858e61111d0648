/*
 * Finds the game's data on the disk and reads it. `GameFolder` settles on a folder first; packs
 * and settings then go through `readFile`, whose empty answer they turn into an exception that
 * names the file.
 */
#include "platform/files.h"

#include <SDL.h>

#include <fstream>

#include "platform/zip_archive.h"

namespace platform {
namespace {

std::filesystem::path takePath(char* fromSdl) {
    // Takes ownership first, so the string is freed after the returned path has copied it. Null is
    // not freed.
    const std::unique_ptr<char, decltype(&SDL_free)> owned(fromSdl, SDL_free);
    return fromSdl ? fromSdl : ".";
}

std::string fileAddress(const std::filesystem::path& folder) {
    constexpr std::string_view Hex = "0123456789ABCDEF";
    std::string address = "file://";
    for (const unsigned char c : absolute(folder).lexically_normal().generic_string()) {
        const bool plain =
            std::isalnum(c) || std::string_view("/-._~").find(char(c)) != std::string_view::npos;
        // A space, 0x20, becomes `%20`; a letter beyond ASCII is escaped byte by byte.
        address += plain ? std::string{char(c)} : std::string{'%', Hex[c >> 4], Hex[c & 15]};
    }
    return address.ends_with('/') ? address : address + '/';
}

}  // namespace

std::optional<std::string> readFile(const std::filesystem::path& file, std::size_t limit) {
    std::error_code error;
    const std::uintmax_t size = file_size(file, error);
    // Checked before memory is taken for the contents. An empty file passes, and gives an empty
    // string.
    if (error || size > limit) return std::nullopt;
    std::string bytes(size, '\0');
    if (!std::ifstream(file, std::ios::binary).read(bytes.data(), std::streamsize(size))) return std::nullopt;
    return bytes;
}

GameFolder GameFolder::ofThisProgram() {
    const std::filesystem::path program = takePath(SDL_GetBasePath());
    const std::filesystem::path installed = (program / "../share/quillmoor").lexically_normal();
    // The folder beside the program wins. A program in /usr/bin may use /usr/share/quillmoor
    // instead; if neither exists, later errors name the first.
    return GameFolder(!exists(program / "data") && exists(installed) ? installed : program / "data");
}

stage::PackPtr GameFolder::pack(const std::string& name) const {
    const std::filesystem::path file = path_ / (name + ".pack");
    const std::optional<std::string> bytes = readFile(file, stage::Pack::MaxBytes);
    if (!bytes) throw stage::PackError(file.string() + " is missing, unreadable or too large");
    try {
        return std::make_shared<stage::Pack>(*bytes, unzip);
    } catch (const stage::PackError& error) {
        throw stage::PackError(file.string() + ": " + error.what());
    }
}

shell::Settings GameFolder::settings(std::optional<std::filesystem::path> file) const {
    constexpr std::string_view OwnFolder = "file:./";
    if (!file) file = path_ / "settings.json";
    try {
        const std::optional<std::string> text = readFile(*file, 1 << 20);
        if (!text) throw shell::SettingsError("cannot be read");
        shell::Settings settings = shell::Settings::parse(*text);
        if (settings.levelServer.starts_with(OwnFolder))
            settings.levelServer.replace(0, OwnFolder.size(), fileAddress(path_));
        return settings;
    } catch (const shell::SettingsError& error) {
        throw shell::SettingsError(file->string() + ": " + error.what());
    }
}

std::optional<std::filesystem::path> userDataFolder() {
    char* folder = SDL_GetPrefPath("", "quillmoor");
    // Tested here because `takePath` would turn null into the current folder, and the caller could
    // not tell.
    if (!folder) return std::nullopt;
    return takePath(folder);
}

}  // namespace platform
