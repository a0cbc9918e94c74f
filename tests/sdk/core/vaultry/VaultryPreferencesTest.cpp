/*
 * Exercises a store from Set through Save to the text in the preferences, and back through Open.
 * The fixture keeps one preferences file in a temporary directory; Restart drops the open object,
 * so the next Prefs call has to open the file again. Errors passed to the store's callback gather
 * in the errors member, and log lines are taken with ScopedCapture. The cases cover normal round
 * trips, damaged text, a save that can't be encoded, and the stored layout as read by other
 * libraries.
 */
#include "sdk/core/vaultry/VaultryPreferences.h"

#include <optional>

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "engine/io/PlayerPrefs.h"
#include "engine/platform/PlatformLog.h"
#include "sdk/core/vaultry/McryptOracle.h"
#include "sdk/core/vaultry/TestRecords.h"
#include "sdk/core/vaultry/VaultryUtils.h"
#include "support/TempDir.h"

using namespace BrenmoorGames::VaultryModule;

namespace {

constexpr std::string_view kMissingSave = "Vaultry : No save file found. Creating new one.";
constexpr std::string_view kReadError = "Error raised at deserialization process ";
constexpr std::string_view kWriteError = "Error raised at serialization process ";

int CountLines(const engine::PlatformLog::ScopedCapture& log, std::string_view text) {
    int n = 0;
    // A comparison yields 0 or 1, so n counts the entries that contain the text, not the
    // occurrences within them.
    for (const auto& entry : log.entries()) n += entry.text.find(text) != std::string::npos;
    return n;
}

// Opens stores on a real preferences file that can be closed and reopened like a restart.
class VaultryPreferencesTest : public testing::Test {
protected:
    engine::PlayerPrefs& Prefs() {
        if (!prefs) prefs = engine::PlayerPrefs::Open(dir.path() / engine::PlayerPrefs::kFileName);
        return *prefs;
    }
    // References handed out by Prefs end here, so a store opened before this must not be used
    // afterwards.
    void Restart() { prefs.reset(); }

    std::unique_ptr<VaultryPreferences> Open(std::string id = "Tovalo", bool autoSave = false) {
        return Vaultry::FromPreferences(Prefs(), std::move(id), [this](VaultryError e) { errors.push_back(e); },
                                        autoSave);
    }

    // Declared before prefs and so destroyed after it: the preferences object goes first, while
    // its directory object still exists.
    testsupport::TempDir dir;
    std::optional<engine::PlayerPrefs> prefs;
    std::vector<VaultryError> errors;
};

}  // namespace

TEST_F(VaultryPreferencesTest, FreshInstallOpensEveryStoreEmptyAndSaysSoOncePerStore) {
    engine::PlatformLog::ScopedCapture log;
    for (const char* id : {"Tovalo", "Nimbra", "Notara", "AdjustAnalyticsService", "hoardly"}) {
        EXPECT_TRUE(Open(id)->Values().empty()) << id;
    }
    EXPECT_EQ(CountLines(log, kMissingSave), 5);
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(Prefs().HasKey("Tovalo"));  // nothing is written before a save
}

TEST_F(VaultryPreferencesTest, SavedValuesComeBackWithTheirTypesAfterARestart) {
    using namespace std::chrono;
    // 2024-03-14 09:00:00 UTC plus 123456789 ns, so rounding to a coarser tick would fail the
    // comparison below.
    const DateTime firstSession = system_clock::time_point(nanoseconds(1'710'406'800'123'456'789));
    {
        auto store = Open();
        store->Set("flag", true);
        store->Set("coins", 5);
        store->Set("revenueMicros", std::int64_t{9'000'000'000});
        store->Set("ratio", 0.5f);
        // One third has no exact binary form, so equality after reading requires the same double,
        // not a rounded decimal.
        store->Set("cpm", 1.0 / 3.0);
        store->Set("name", "Wrapling");
        store->Set("firstSession", firstSession);
        store->Set("levels", std::vector<std::int32_t>{3, 1, 2});
        store->Set("caps", std::map<std::string, std::int32_t>{{"interstitial", 3}, {"rewarded", 10}});
        store->Set("schedule", testrecords::SampleSchedule());
        store->Save();
    }
    // The store above is already destroyed at the end of its block; the values read below have to
    // come from the file.
    Restart();
    engine::PlatformLog::ScopedCapture log;
    auto store = Open();
    EXPECT_EQ(CountLines(log, kMissingSave), 0);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(store->Values().size(), 10u);
    EXPECT_EQ(store->Get<bool>("flag"), true);
    EXPECT_EQ(store->Get<std::int32_t>("coins"), 5);
    EXPECT_EQ(store->Get<std::int64_t>("revenueMicros"), 9'000'000'000);
    EXPECT_EQ(store->Get<float>("ratio"), 0.5f);
    EXPECT_EQ(store->Get<double>("cpm"), 1.0 / 3.0);
    EXPECT_EQ(store->Get<std::string>("name"), "Wrapling");
    EXPECT_EQ(store->Get<DateTime>("firstSession"), firstSession);
    EXPECT_EQ(store->Get<std::vector<std::int32_t>>("levels"), (std::vector<std::int32_t>{3, 1, 2}));
    EXPECT_EQ((store->Get<std::map<std::string, std::int32_t>>("caps").at("rewarded")), 10);
    EXPECT_EQ(store->Get<testrecords::Schedule>("schedule"), testrecords::SampleSchedule());
}

TEST_F(VaultryPreferencesTest, AnyChangedCharacterOpensEmptyAndReportsCorruptedFile) {
    {
        auto store = Open();
        store->Set("coins", 5);
        store->Set("schedule", testrecords::SampleSchedule());
        store->Save();
    }
    const std::string saved = Prefs().GetString("Tovalo");
    ASSERT_FALSE(saved.empty());
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

    // Besides plain nonsense, these include valid Base64 with wrong contents: AAAA decodes to
    // three bytes, far below the 64 of salt and IV, and the run of A keeps the text's length but
    // decodes to zeros.
    std::vector<std::string> texts = {"not Base64 at all", "AAAA", std::string(saved.size(), 'A'),
                                      saved.substr(0, saved.size() - 4), saved + "AAAA"};
    for (std::size_t i = 0; i < saved.size(); ++i) {
        std::string changed = saved;
        const auto at = alphabet.find(changed[i]);
        // The character moves to the next one in the alphabet, so A becomes B and / wraps round to
        // A; padding isn't in the alphabet and becomes A.
        changed[i] = at == std::string_view::npos ? 'A' : alphabet[(at + 1) % alphabet.size()];
        texts.push_back(changed);
    }
    for (const std::string& text : texts) {
        Prefs().SetString("Tovalo", text);
        // Cleared for each text, so the check below proves exactly one report per opening.
        errors.clear();
        engine::PlatformLog::ScopedCapture log;
        auto store = Open();
        EXPECT_TRUE(store->Values().empty()) << text;
        EXPECT_EQ(errors, std::vector<VaultryError>{VaultryError::CorruptedFile}) << text;
        EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, kReadError)) << text;
        EXPECT_EQ(Prefs().GetString("Tovalo"), text);  // left alone until the next save
    }
}

TEST_F(VaultryPreferencesTest, SameContentsSavedTwiceGiveTwoTextsThatBothOpen) {
    auto store = Open();
    store->Set("coins", 5);
    store->Save();
    const std::string first = Prefs().GetString("Tovalo");
    store->Save();
    const std::string second = Prefs().GetString("Tovalo");
    // A new salt and IV for each save change the text though the contents are equal.
    EXPECT_NE(first, second);
    for (const std::string& text : {first, second}) {
        Prefs().SetString("Tovalo", text);
        EXPECT_EQ(Open()->Get<std::int32_t>("coins"), 5);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(VaultryPreferencesTest, AutoSaveCommitsEverySetToDisk) {
    // There is no Save call and the store is a temporary, gone by the end of the line, so autoSave
    // has to do the writing.
    Open("Notara", true)->Set("scheduled", 3);
    Restart();
    EXPECT_EQ(Open("Notara")->Get<std::int32_t>("scheduled"), 3);
}

TEST_F(VaultryPreferencesTest, SaveThatCannotEncodeKeepsTheLastGoodText) {
    auto store = Open();
    store->Set("coins", 5);
    store->Save();
    const std::string good = Prefs().GetString("Tovalo");

    Value deep(1);
    // Wraps the 1 in kMaxDepth + 1 lists, as i runs from 0 through the limit: a limit of 2 would
    // give three.
    for (int i = 0; i <= VaultryUtils::kMaxDepth; ++i) deep = Value(ValueList{deep});
    store->SetValue("deep", deep);
    engine::PlatformLog::ScopedCapture log;
    store->Save();
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, kWriteError));
    EXPECT_EQ(errors, std::vector<VaultryError>{VaultryError::CorruptedFile});
    // A failed encoding must not replace the stored text, so one bad value costs the new save and
    // not the old data.
    EXPECT_EQ(Prefs().GetString("Tovalo"), good);
    Restart();
    EXPECT_EQ(Open()->Get<std::int32_t>("coins"), 5);
}

// Reads a stored text with other code than the store's own: OpenSSL's Base64 and PBKDF2
// and libmcrypt's rijndael-256.
TEST_F(VaultryPreferencesTest, StoredTextIsBase64OfSaltIvAndRijndael256Ciphertext) {
    auto store = Open();
    store->Set("coins", 5);
    store->Set("name", "Wrapling");
    store->Save();
    const std::string text = Prefs().GetString("Tovalo");

    ASSERT_EQ(text.size() % 4, 0u);
    std::vector<std::uint8_t> blob(text.size() / 4 * 3);
    const int decoded = EVP_DecodeBlock(blob.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    ASSERT_GT(decoded, 0);
    // EVP_DecodeBlock counts padding characters as zero bytes.
    const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
    // A 128-byte blob, for example, becomes 172 characters ending in one =; EVP_DecodeBlock
    // reports 129, and 129 - 1 = 128.
    blob.resize(static_cast<std::size_t>(decoded) - padding);
    // 64 bytes of salt and IV plus at least one 32-byte block, as padding is added even to whole
    // blocks.
    ASSERT_GE(blob.size(), 96u);
    ASSERT_EQ((blob.size() - 64) % 32, 0u);

    constexpr std::string_view passphrase = WRAPLING_STORE_PASSPHRASE;
    std::array<std::uint8_t, 32> key{};
    ASSERT_EQ(PKCS5_PBKDF2_HMAC_SHA1(passphrase.data(), static_cast<int>(passphrase.size()), blob.data(), 32, 1000, 32,
                                     key.data()),
              1);
    auto plain = testsupport::McryptRijndael256Cbc(testsupport::McryptDirection::Decrypt, key,
                                                   std::span(blob).subspan(32, 32), std::span(blob).subspan(64));
    const std::uint8_t pad = plain.back();
    // Checked before the resize: plain has at least 32 bytes, so a pad of up to 32 can't make its
    // size wrap below zero.
    ASSERT_TRUE(pad >= 1 && pad <= 32);
    plain.resize(plain.size() - pad);
    EXPECT_EQ(VaultryUtils::Decode(plain), Value(store->Values()));
}
