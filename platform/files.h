#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "shell/settings.h"
#include "stage/pack.h"

namespace platform {

/// A font file for each of `stage::Faces`, in its bold.
using Fonts = std::array<std::filesystem::path, stage::Faces.size()>;

/// Nothing if the file cannot be read or is larger than `limit` bytes.
std::optional<std::string> readFile(const std::filesystem::path& file, std::size_t limit);

/// The files that ship with the game: packs, level packages, settings, the tune and the fonts.
class GameFolder {
public:
    explicit GameFolder(std::filesystem::path path) : path_(std::move(path)) {}
    /// The folder beside the running program, or where it was installed.
    static GameFolder ofThisProgram();

    Fonts fonts() const { return {path_ / "text.otf", path_ / "rounded.ttf", path_ / "script.otf"}; }
    std::filesystem::path tune() const { return path_ / "bgSound.wav"; }
    const std::filesystem::path& path() const { return path_; }

    /// Throws stage::PackError.
    stage::PackPtr pack(const std::string& name) const;
    /// Reads a settings file, by default the shipped one. A level server of "file:./" stands for this folder.
    /// Throws shell::SettingsError.
    shell::Settings settings(std::optional<std::filesystem::path> file = {}) const;

private:
    std::filesystem::path path_;
};

/// Where the player's progress is kept, if the system gives the game a folder of its own.
std::optional<std::filesystem::path> userDataFolder();

}  // namespace platform
