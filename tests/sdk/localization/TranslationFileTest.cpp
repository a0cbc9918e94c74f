/*
 * Checks how translation text becomes a map: first the splitting of single lines, then whole files
 * with duplicates, empty texts and overlong texts. Bad entries are left out and logged while the
 * rest of the file is still read.
 */
#include "sdk/localization/TranslationFile.h"

#include <gtest/gtest.h>

#include "engine/platform/PlatformLog.h"
#include "sdk/core/logging/LogManager.h"

using namespace BrenmoorGames::Localization;

namespace {

// One character on each side of the first equals sign is discarded, whatever it is. In "hello=Hi"
// those are the o and the H, which leaves "hell" and "i". Without a character before the sign
// there is no entry, while a missing one after it gives an empty text.
TEST(TranslationFileTest, KeyAndTextAreSplitAroundTheCharactersNextToTheFirstEquals) {
    struct Case {
        const char* line;
        bool entry;
        const char* key;
        const char* text;
    } cases[] = {
        {"hello = Hi", true, "hello", "Hi"},
        {"hello=Hi", true, "hell", "i"},
        {"a = b = c", true, "a", "b = c"},
        {"hello = ", true, "hello", ""},
        {"hello =", true, "hello", ""},
        {"= text", false, "", ""},
        {"no entry here", false, "", ""},
    };
    for (const Case& c : cases) {
        auto parsed = TranslationFile::ParseLine(c.line);
        ASSERT_EQ(parsed.has_value(), c.entry) << c.line;
        if (!parsed) continue;
        EXPECT_EQ(parsed->key, c.key) << c.line;
        EXPECT_EQ(parsed->text, c.text) << c.line;
    }
}

TEST(TranslationFileTest, FileKeepsTheFirstOfDuplicateKeysAndSkipsEmptyTextsWithWarnings) {
    engine::PlatformLog::ScopedCapture log;
    auto& logger = BrenmoorGames::Utilities::LogManager::GetLogger("Globra");
    // The three leading bytes are the UTF-8 byte order mark; if they were kept, the first key
    // would not equal Title. The input also mixes both kinds of line end and closes without one.
    auto entries = TranslationFile::Parse("\xEF\xBB\xBFTitle = Settings\r\n"
                                          "Empty = \n"
                                          "comment without an entry\n"
                                          "Title = Again\n"
                                          "Unicode = Überspringen 設定",
                                          logger);
    EXPECT_EQ(entries, (TranslationMap{{"Title", "Settings"}, {"Unicode", "Überspringen 設定"}}));
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "Empty translation: Empty = "));
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "Duplicate key: Title"));
}

TEST(TranslationFileTest, TextsUpToTheLimitAreKeptAndLongerOnesLeftOutWithAnError) {
    engine::PlatformLog::ScopedCapture log;
    auto& logger = BrenmoorGames::Utilities::LogManager::GetLogger("Globra");
    // Tests both sides of the limit: a text of exactly kMaxTextBytes stays, and one byte more,
    // 1025, is left out.
    const std::string longest(TranslationFile::kMaxTextBytes, 'a');
    auto entries = TranslationFile::Parse("Longest = " + longest + "\nTooLong = " + longest + "b\nNext = ok\n", logger,
                                          "Languages/en.txt");
    EXPECT_EQ(entries, (TranslationMap{{"Longest", longest}, {"Next", "ok"}}));
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "Translation too long: TooLong in Languages/en.txt has 1025 bytes"));
    // This wording would be part of a length error for the key Longest, so its absence shows that
    // the limit itself is allowed.
    EXPECT_FALSE(log.Contains("Longest in"));
}

}  // namespace
