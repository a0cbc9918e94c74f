// Saving a store against the key derivation it is made of, and our Rijndael-256 against
// libmcrypt's, measured in the same run.
#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <string_view>
#include <vector>

#include <mcrypt.h>
#include <openssl/evp.h>

#include "engine/io/PlayerPrefs.h"
#include "sdk/core/vaultry/Rijndael256.h"
#include "sdk/core/vaultry/VaultryPreferences.h"

using namespace BrenmoorGames::VaultryModule;

namespace {

std::vector<std::uint8_t> RandomBytes(std::size_t n) {
    std::mt19937 random(42);
    std::vector<std::uint8_t> bytes(n);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    return bytes;
}

void BM_SaveStoreOf50Values(benchmark::State& state) {
    engine::PlayerPrefs prefs = engine::PlayerPrefs::InMemory();
    auto store = Vaultry::FromPreferences(prefs, "Tovalo");
    for (int i = 0; i < 50; ++i) {
        const std::string key = "key" + std::to_string(i);
        switch (i % 5) {
            case 0: store->Set(key, i); break;
            case 1: store->Set(key, std::int64_t{i} * 1'000'000'007); break;
            case 2: store->Set(key, i * 0.5); break;
            case 3: store->Set(key, "value number " + std::to_string(i)); break;
            case 4: store->Set(key, std::vector<std::int32_t>{i, i + 1, i + 2}); break;
        }
    }
    for (auto _ : state) store->Save();
}
BENCHMARK(BM_SaveStoreOf50Values)->Unit(benchmark::kMicrosecond);

// The reference: one PBKDF2-HMAC-SHA1 derivation as every save does, nothing else.
void BM_Pbkdf2Alone(benchmark::State& state) {
    const std::string passphrase(100, 'p');
    const auto salt = RandomBytes(32);
    std::array<std::uint8_t, 32> key;
    for (auto _ : state) {
        PKCS5_PBKDF2_HMAC_SHA1(passphrase.data(), static_cast<int>(passphrase.size()), salt.data(), 32, 1000, 32,
                               key.data());
        benchmark::DoNotOptimize(key);
    }
}
BENCHMARK(BM_Pbkdf2Alone)->Unit(benchmark::kMicrosecond);

constexpr std::size_t kMessageSize = 64 * 1024;

void BM_Rijndael256CbcEncrypt(benchmark::State& state) {
    const auto key = RandomBytes(32);
    const auto iv = RandomBytes(32);
    auto data = RandomBytes(kMessageSize);
    Rijndael256 cipher(std::span<const std::uint8_t, 32>(key.data(), 32));
    for (auto _ : state) {
        cipher.EncryptCbc(data, std::span<const std::uint8_t, 32>(iv.data(), 32));
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kMessageSize));
}
BENCHMARK(BM_Rijndael256CbcEncrypt);

void BM_Rijndael256CbcDecrypt(benchmark::State& state) {
    const auto key = RandomBytes(32);
    const auto iv = RandomBytes(32);
    auto data = RandomBytes(kMessageSize);
    Rijndael256 cipher(std::span<const std::uint8_t, 32>(key.data(), 32));
    for (auto _ : state) {
        cipher.DecryptCbc(data, std::span<const std::uint8_t, 32>(iv.data(), 32));
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kMessageSize));
}
BENCHMARK(BM_Rijndael256CbcDecrypt);

// The reference: libmcrypt's rijndael-256 over the same data, key set up once.
void McryptCbc(benchmark::State& state, bool encrypt) {
    auto key = RandomBytes(32);
    auto iv = RandomBytes(32);
    auto data = RandomBytes(kMessageSize);
    MCRYPT module = mcrypt_module_open(const_cast<char*>("rijndael-256"), nullptr, const_cast<char*>("cbc"), nullptr);
    if (module == MCRYPT_FAILED || mcrypt_generic_init(module, key.data(), 32, iv.data()) < 0) {
        state.SkipWithError("mcrypt has no rijndael-256");
        return;
    }
    for (auto _ : state) {
        if (encrypt) mcrypt_generic(module, data.data(), static_cast<int>(data.size()));
        else mdecrypt_generic(module, data.data(), static_cast<int>(data.size()));
        benchmark::DoNotOptimize(data.data());
    }
    mcrypt_generic_deinit(module);
    mcrypt_module_close(module);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kMessageSize));
}
void BM_McryptRijndael256CbcEncrypt(benchmark::State& state) { McryptCbc(state, true); }
void BM_McryptRijndael256CbcDecrypt(benchmark::State& state) { McryptCbc(state, false); }
BENCHMARK(BM_McryptRijndael256CbcEncrypt);
BENCHMARK(BM_McryptRijndael256CbcDecrypt);

}  // namespace
