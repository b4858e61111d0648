#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace shell {

inline constexpr int LevelCount = 14;
/// Levels from this one on are not built in, but fetched as packages.
inline constexpr int FirstPackage = 11;

struct SettingsError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Settings {
    std::string bannerUnit;
    std::string interstitialUnit;
    std::string videoUnit;

    std::string gamePage;
    std::string makerPage;
    std::map<int, std::string> walkthroughs;

    std::string levelServer;
    /// SHA-256 in hexadecimal, by level. A level without one is never loaded.
    std::map<int, std::string> digests;

    /// Throws SettingsError, with one line that names the setting.
    static Settings parse(std::string_view json);
};

/// Whether this is an http or https address, and nothing else besides.
bool isWebAddress(std::string_view address);

}  // namespace shell
