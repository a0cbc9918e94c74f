/*
 * Runs data through libmcrypt in one call: open the module, load key and IV, process a copy,
 * release the module and return the copy. Failures at each stage become std::runtime_error.
 */
#pragma once
// libmcrypt's rijndael-256 in CBC mode, the independent implementation our cipher and
// stored layout are checked against.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include <mcrypt.h>

namespace testsupport {

enum class McryptDirection { Encrypt, Decrypt };

/// Whole 32-byte blocks only; mcrypt adds no padding.
inline std::vector<std::uint8_t> McryptRijndael256Cbc(McryptDirection direction, std::span<const std::uint8_t> key,
                                                      std::span<const std::uint8_t> iv,
                                                      std::span<const std::uint8_t> data) {
    MCRYPT module = mcrypt_module_open(const_cast<char*>("rijndael-256"), nullptr, const_cast<char*>("cbc"), nullptr);
    if (module == MCRYPT_FAILED) throw std::runtime_error("mcrypt has no rijndael-256");
    // The mcrypt calls take non-const pointers, so key, IV and data are copied to keep the
    // caller's spans unchanged.
    std::vector<std::uint8_t> keyCopy(key.begin(), key.end());
    std::vector<std::uint8_t> ivCopy(iv.begin(), iv.end());
    if (mcrypt_generic_init(module, keyCopy.data(), static_cast<int>(keyCopy.size()), ivCopy.data()) < 0) {
        // No deinit here, since initialisation failed and just the opened module is left to close.
        mcrypt_module_close(module);
        throw std::runtime_error("mcrypt init failed");
    }
    std::vector<std::uint8_t> out(data.begin(), data.end());
    const int rc = direction == McryptDirection::Encrypt
                       ? mcrypt_generic(module, out.data(), static_cast<int>(out.size()))
                       : mdecrypt_generic(module, out.data(), static_cast<int>(out.size()));
    mcrypt_generic_deinit(module);
    mcrypt_module_close(module);
    // Tested after both releases, so throwing here doesn't leak the module.
    if (rc != 0) throw std::runtime_error("mcrypt failed");
    return out;
}

}  // namespace testsupport
