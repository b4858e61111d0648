/*
 * Turns the settings' JSON text into a Settings value, or throws SettingsError at the first thing
 * wrong. Each entry goes through a reader that checks its form and may normalise it. Entries are
 * removed once read, so whatever is left at the end is unknown and refused.
 */
#include "shell/settings.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace shell {
namespace {

using Json = nlohmann::json;

[[noreturn]] void reject(const std::string& setting, const std::string& why) {
    throw SettingsError("setting \"" + setting + "\" " + why);
}

std::string text(const Json& value, const std::string& name) {
    if (!value.is_string()) reject(name, "must be a text");
    return value.get<std::string>();
}

std::string webAddress(const Json& value, const std::string& name) {
    std::string address = text(value, name);
    // Refused at start-up, so that a bad address does not wait for a press on its button.
    if (!isWebAddress(address)) reject(name, "must be an http or https address");
    return address;
}

std::string serverAddress(const Json& value, const std::string& name) {
    const std::string address = text(value, name);
    if (!isWebAddress(address) && !address.starts_with("file:"))
        reject(name, "must be an http, https or file address");
    // packageAddress appends its path directly, so the address must end in a slash.
    return address.ends_with('/') ? address : address + '/';
}

std::string digest(const Json& value, const std::string& name) {
    std::string hex = text(value, name);
    // The cast to unsigned char matters, since isxdigit is undefined for negative values.
    if (hex.size() != 64 ||
        !std::all_of(hex.begin(), hex.end(), [](unsigned char c) { return std::isxdigit(c); })) {
        reject(name, "must be a SHA-256 digest of 64 hexadecimal digits");
    }
    // openPackage compares texts, and the computed digest is in lower case.
    std::transform(hex.begin(), hex.end(), hex.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return hex;
}

/// With `every`, each level from `first` on must have its entry; otherwise any of them may be left out.
std::map<int, std::string> byLevel(const Json& table, const std::string& name, int first, bool every,
                                   std::string (*read)(const Json&, const std::string&)) {
    std::map<int, std::string> values;
    for (int level = first; level <= LevelCount; ++level) {
        const std::string key = std::to_string(level);
        // `contains` is false for anything but an object, so a list or a text passes through here
        // with no values and is refused below.
        if (table.contains(key)) values[level] = read(table[key], name + '.' + key);
    }
    const bool incomplete = every && values.size() != std::size_t(LevelCount - first + 1);
    // Keys that the loop did not ask for, such as "0" or "07", make the table larger than
    // `values`, and so are refused too.
    if (!table.is_object() || values.size() != table.size() || incomplete) {
        reject(name, "must list levels from " + std::to_string(first) + " to " + std::to_string(LevelCount));
    }
    return values;
}

}  // namespace

Settings Settings::parse(std::string_view json) {
    Json file;
    try {
        // The last argument allows comments in the file, which plain JSON forbids.
        file = Json::parse(json, nullptr, true, /*ignore_comments=*/true);
    } catch (const Json::exception& error) {
        throw SettingsError(std::string("not valid JSON: ") + error.what());
    }
    if (!file.is_object()) throw SettingsError("not a JSON object");

    const auto take = [&file](const std::string& name, auto read) {
        if (!file.contains(name)) reject(name, "is missing");
        auto value = read(file[name], name);
        // Removing the entry marks it as known for the final check.
        file.erase(name);
        return value;
    };
    // Braces evaluate their initialisers in order, so with several faults the first in this list
    // is the one reported.
    Settings settings{
        .bannerUnit = take("bannerUnit", text),
        .interstitialUnit = take("interstitialUnit", text),
        .videoUnit = take("videoUnit", text),
        .gamePage = take("gamePage", webAddress),
        .makerPage = take("makerPage", webAddress),
        .walkthroughs =
            take("walkthroughs",
                 [](auto& table, auto& name) { return byLevel(table, name, 1, true, webAddress); }),
        .levelServer = take("levelServer", serverAddress),
        .digests =
            take("digests",
                 [](auto& table, auto& name) { return byLevel(table, name, FirstPackage, false, digest); }),
    };
    // Catches misspelt names, which would otherwise go unnoticed.
    if (!file.empty()) reject(file.begin().key(), "is unknown");
    return settings;
}

bool isWebAddress(std::string_view address) {
    // The "//" test refuses a bare scheme with nothing after it. Spaces and control characters are
    // refused, while the unsigned comparison lets bytes above 0x7f pass.
    return (address.starts_with("http://") || address.starts_with("https://")) && !address.ends_with("//") &&
           std::none_of(address.begin(), address.end(),
                        [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

}  // namespace shell
