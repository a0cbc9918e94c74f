// The decoder behind the digest: random bytes rarely pass the cipher and the digest, so
// this target appends a valid digest itself and reaches every branch of the decoder.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include <openssl/evp.h>

#include "sdk/core/vaultry/VaultryUtils.h"

using namespace BrenmoorGames::VaultryModule;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    std::array<std::uint8_t, 32> digest{};
    unsigned int digestSize = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &digestSize, EVP_sha256(), nullptr);
    bytes.insert(bytes.end(), digest.begin(), digest.end());

    Value value;
    try {
        value = VaultryUtils::Decode(bytes);
    } catch (const std::runtime_error&) {
        return 0;
    }
    // Whatever decodes encodes again, and that encoding is stable.
    const auto encoded = VaultryUtils::Encode(value);
    if (VaultryUtils::Encode(VaultryUtils::Decode(encoded)) != encoded) std::abort();
    return 0;
}
