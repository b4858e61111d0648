/*
 * Hashes bytes with libsodium and spells the hash out as text.
 */
#include "platform/digest.h"

#include <sodium.h>

#include <array>

namespace platform {

std::string sha256(std::string_view bytes) {
    std::array<unsigned char, crypto_hash_sha256_BYTES> hash{};
    crypto_hash_sha256(hash.data(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    // Two digits a byte and a closing zero: 65 characters for 32 bytes.
    std::array<char, 2 * hash.size() + 1> hex{};
    return sodium_bin2hex(hex.data(), hex.size(), hash.data(), hash.size());
}

}  // namespace platform
