// Saving and opening a store against the key derivation each of them is made of, and our
// Rijndael-256 against libmcrypt's, measured in the same run.
#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include <mcrypt.h>
#include <openssl/evp.h>

#include "engine/io/PlayerPrefs.h"
#include "sdk/core/vaultry/Pbkdf2.h"
#include "sdk/core/vaultry/Rijndael256.h"
#include "sdk/core/vaultry/VaultryPreferences.h"

using namespace BrenmoorGames::VaultryModule;

namespace {

// Both store benchmarks open the store under this one id, so the opening run looks for exactly
// what its setup saved.
constexpr const char* kStoreId = "Tovalo";

// Seeded rather than truly random: the same size and seed give the same bytes in every run, which
// lets both ciphers work on an identical key, IV and message. Each byte is the low 8 bits of one
// 32-bit draw.
std::vector<std::uint8_t> RandomBytes(std::size_t n, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(n);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    return bytes;
}

// Every value type a store holds, 50 values in all.
void Fill50Values(Vaultry& store) {
    // The remainder picks the type, so each of the five types gets ten values. For example i = 7
    // stores "key7" through case 2 as the double 3.5.
    for (int i = 0; i < 50; ++i) {
        const std::string key = "key" + std::to_string(i);
        switch (i % 5) {
            case 0: store.Set(key, i); break;
            // The braces make the product 64-bit. From i = 6 on it no longer fits 32 bits
            // (6,000,000,042).
            case 1: store.Set(key, std::int64_t{i} * 1'000'000'007); break;
            case 2: store.Set(key, i * 0.5); break;
            case 3: store.Set(key, "value number " + std::to_string(i)); break;
            case 4: store.Set(key, std::vector<std::int32_t>{i, i + 1, i + 2}); break;
        }
    }
}

// The store is filled once before the loop, so the timing covers Save alone on the same 50 values.
void BM_SaveStoreOf50Values(benchmark::State& state) {
    engine::PlayerPrefs prefs = engine::PlayerPrefs::InMemory();
    auto store = Vaultry::FromPreferences(prefs, kStoreId);
    Fill50Values(*store);
    for (auto _ : state) store->Save();
}
BENCHMARK(BM_SaveStoreOf50Values)->Unit(benchmark::kMicrosecond);

void BM_OpenStoreOf50Values(benchmark::State& state) {
    engine::PlayerPrefs prefs = engine::PlayerPrefs::InMemory();
    {
        auto store = Vaultry::FromPreferences(prefs, kStoreId);
        Fill50Values(*store);
        store->Save();
    }
    // Opening, counting the values and releasing the handle all fall inside the timed loop.
    for (auto _ : state) {
        auto store = Vaultry::FromPreferences(prefs, kStoreId);
        // A store that came back incomplete would give a misleadingly short time, so the run is
        // marked as failed. SkipWithError does not leave the loop by itself, hence the break.
        if (store->Values().size() != 50) {
            state.SkipWithError("the saved store did not open whole");
            break;
        }
        benchmark::DoNotOptimize(store);
    }
}
BENCHMARK(BM_OpenStoreOf50Values)->Unit(benchmark::kMicrosecond);

// The reference: one PBKDF2-HMAC-SHA1 derivation as every save and open does, nothing
// else; the passphrase has the length of the build's.
void BM_Pbkdf2Alone(benchmark::State& state) {
    const std::string passphrase(100, 'p');
    const auto salt = RandomBytes(32, 1);
    std::array<std::uint8_t, 32> key;
    for (auto _ : state) {
        // 1000 rounds for a 32-byte key. SHA-1 yields 20 bytes per block, so PBKDF2 computes two
        // blocks, 2000 HMAC rounds in total.
        PKCS5_PBKDF2_HMAC_SHA1(passphrase.data(), static_cast<int>(passphrase.size()), salt.data(), 32, 1000, 32,
                               key.data());
        benchmark::DoNotOptimize(key);
    }
}
BENCHMARK(BM_Pbkdf2Alone)->Unit(benchmark::kMicrosecond);

// The derivation the store runs, on its own: what a save costs beyond it is the rest.
void BM_OurPbkdf2Alone(benchmark::State& state, Sha1Rounds rounds) {
    const std::string passphrase(100, 'p');
    const std::span password(reinterpret_cast<const std::uint8_t*>(passphrase.data()), passphrase.size());
    const auto salt = RandomBytes(32, 1);
    std::array<std::uint8_t, 32> key;
    for (auto _ : state) {
        Pbkdf2HmacSha1(password, salt, 1000, key, rounds);
        benchmark::DoNotOptimize(key);
    }
}
BENCHMARK_CAPTURE(BM_OurPbkdf2Alone, fastest, Sha1Rounds::Fastest)->Unit(benchmark::kMicrosecond);
// What CPUs without the SHA instructions run, and the browser build.
BENCHMARK_CAPTURE(BM_OurPbkdf2Alone, openssl_blocks, Sha1Rounds::OpenSsl)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OurPbkdf2Alone, portable, Sha1Rounds::Portable)->Unit(benchmark::kMicrosecond);

enum class Direction { Encrypt, Decrypt };

// One message in place, over and over; the key is set up once, as a store sets it up
// once per message. The argument is the message size in bytes.
struct CbcInput {
    // Three different seeds keep key, IV and message unlike each other. A benchmark using this has
    // to be registered with an Arg, since range(0) gives the message size.
    explicit CbcInput(const benchmark::State& state)
        : key(RandomBytes(32, 1)),
          iv(RandomBytes(32, 2)),
          data(RandomBytes(static_cast<std::size_t>(state.range(0)), 3)) {}

    std::vector<std::uint8_t> key;
    std::vector<std::uint8_t> iv;
    std::vector<std::uint8_t> data;
};

// Call it after the timed loop, when the iteration count is final: 100 iterations of 65,536 bytes
// report 6,553,600 bytes.
void ReportBytes(benchmark::State& state) { state.SetBytesProcessed(state.iterations() * state.range(0)); }

void OurCbc(benchmark::State& state, Direction direction, RijndaelRounds rounds = RijndaelRounds::Fastest) {
    CbcInput input(state);
    const Rijndael256 cipher(std::span<const std::uint8_t, 32>(input.key.data(), 32), rounds);
    state.SetLabel(cipher.usesAesInstructions() ? "AES instructions" : "table rounds");
    const std::span<const std::uint8_t, 32> iv(input.iv.data(), 32);
    for (auto _ : state) {
        if (direction == Direction::Encrypt) cipher.EncryptCbc(input.data, iv);
        else cipher.DecryptCbc(input.data, iv);
        benchmark::DoNotOptimize(input.data.data());
        benchmark::ClobberMemory();
    }
    ReportBytes(state);
}

// The reference: libmcrypt's rijndael-256 over the same data.
void McryptCbc(benchmark::State& state, Direction direction) {
    CbcInput input(state);
    // libmcrypt's interface takes non-const strings, hence the casts.
    MCRYPT module = mcrypt_module_open(const_cast<char*>("rijndael-256"), nullptr, const_cast<char*>("cbc"), nullptr);
    if (module == MCRYPT_FAILED) {
        state.SkipWithError("mcrypt has no rijndael-256");
        return;
    }
    // A negative result means failure. The module is already open by then, so this path has to
    // close it before returning.
    if (mcrypt_generic_init(module, input.key.data(), 32, input.iv.data()) < 0) {
        mcrypt_module_close(module);
        state.SkipWithError("mcrypt did not take the key");
        return;
    }
    const int size = static_cast<int>(input.data.size());
    for (auto _ : state) {
        if (direction == Direction::Encrypt) mcrypt_generic(module, input.data.data(), size);
        else mdecrypt_generic(module, input.data.data(), size);
        benchmark::DoNotOptimize(input.data.data());
        benchmark::ClobberMemory();
    }
    // The cipher state is released first, then the module that holds it.
    mcrypt_generic_deinit(module);
    mcrypt_module_close(module);
    ReportBytes(state);
}

void BM_Rijndael256CbcEncrypt(benchmark::State& state) { OurCbc(state, Direction::Encrypt); }
void BM_McryptRijndael256CbcEncrypt(benchmark::State& state) { McryptCbc(state, Direction::Encrypt); }
void BM_Rijndael256CbcDecrypt(benchmark::State& state) { OurCbc(state, Direction::Decrypt); }
void BM_McryptRijndael256CbcDecrypt(benchmark::State& state) { McryptCbc(state, Direction::Decrypt); }
// The table rounds that CPUs without AES instructions (and the browser build) run.
void BM_Rijndael256TableRoundsCbcEncrypt(benchmark::State& state) {
    OurCbc(state, Direction::Encrypt, RijndaelRounds::Portable);
}
void BM_Rijndael256TableRoundsCbcDecrypt(benchmark::State& state) {
    OurCbc(state, Direction::Decrypt, RijndaelRounds::Portable);
}

constexpr std::int64_t kSmallMessage = 1 << 10;
constexpr std::int64_t kLargeMessage = 64 << 10;
BENCHMARK(BM_Rijndael256CbcEncrypt)->Arg(kSmallMessage)->Arg(kLargeMessage);
BENCHMARK(BM_McryptRijndael256CbcEncrypt)->Arg(kSmallMessage)->Arg(kLargeMessage);
BENCHMARK(BM_Rijndael256CbcDecrypt)->Arg(kSmallMessage)->Arg(kLargeMessage);
BENCHMARK(BM_McryptRijndael256CbcDecrypt)->Arg(kSmallMessage)->Arg(kLargeMessage);
BENCHMARK(BM_Rijndael256TableRoundsCbcEncrypt)->Arg(kLargeMessage);
BENCHMARK(BM_Rijndael256TableRoundsCbcDecrypt)->Arg(kLargeMessage);

}  // namespace
