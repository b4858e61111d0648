#include "shell/level_package.h"

#include <sodium.h>

#include <array>

namespace shell {

std::string packageAddress(const Settings& settings, int level) {
    return settings.levelServer + "games/quillmoor/level" + std::to_string(level) + ".pack";
}

stage::PackPtr openPackage(const Settings& settings, int level, const Downloader::Result& download) {
    if (!download.error.empty()) throw stage::PackError("download failed: " + download.error);
    const auto expected = settings.digests.find(level);
    if (expected == settings.digests.end()) throw stage::PackError("no digest is set for its package");
    if (sha256(download.bytes) != expected->second)
        throw stage::PackError("its package has the wrong digest");
    return std::make_shared<stage::Pack>(download.bytes);
}

std::string sha256(std::string_view bytes) {
    std::array<unsigned char, crypto_hash_sha256_BYTES> hash{};
    crypto_hash_sha256(hash.data(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    std::array<char, 2 * hash.size() + 1> hex{};
    return sodium_bin2hex(hex.data(), hex.size(), hash.data(), hash.size());
}

}  // namespace shell
