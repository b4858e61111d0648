/*
 * Works out where a downloadable level lies and turns the finished download into a pack, refusing
 * anything that does not match the settings.
 */
#include "shell/level_package.h"

namespace shell {

std::string packageAddress(const Settings& settings, int level) {
    return settings.levelServer + "games/quillmoor/level" + std::to_string(level) + ".pack";
}

stage::PackPtr openPackage(const PackageReader& reader, const Settings& settings, int level,
                           const Downloader::Result& download) {
    if (!download.error.empty()) throw stage::PackError("download failed: " + download.error);
    // The settings may leave a level's digest out, and such a level is refused here.
    const auto expected = settings.digests.find(level);
    if (expected == settings.digests.end()) throw stage::PackError("no digest is set for its package");
    // Both sides are in lower-case hexadecimal, so comparing the texts is enough.
    if (reader.sha256(download.bytes) != expected->second)
        throw stage::PackError("its package has the wrong digest");
    return std::make_shared<stage::Pack>(download.bytes, reader.unpack);
}

}  // namespace shell
