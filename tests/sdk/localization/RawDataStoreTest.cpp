/*
 * Imports small tab-separated sheets from a temporary directory into a table of key, language code
 * and text, and checks which cells are kept and which problems are returned. A second test covers
 * an import without paths and the JSON round trip.
 */
#include "sdk/localization/RawDataStore.h"

#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/FieldList.h"
#include "support/TempDir.h"

using namespace BrenmoorGames::Localization;
using ::testing::ElementsAre;

namespace {

TEST(RawDataStoreTest, SheetImportMapsLanguageColumnsAndReportsBadTitlesAndKeys) {
    testsupport::TempDir dir;
    // The Klingon column and the second English column are reported and skipped, so Qapla and Dup
    // are not stored. The second OK row is dropped whole, and the blank line passes without a
    // message.
    std::ofstream(dir.path() / "a.tsv") << "key\tEnglish\tGerman\tKlingon\tEnglish\r\n"
                                           "OK\tOK\tOK\tQapla\tDup\r\n"
                                           "Thanks\tThanks!\t\tx\ty\n"
                                           "\n"
                                           "OK\tagain\tnochmal\n";
    // Keys have to be unique across sheets as well: Thanks is known from the first one, so its
    // Japanese text is refused, not merged.
    std::ofstream(dir.path() / "b.tsv") << "key\tJapanese\nThanks\tありがとう\nBye\tさようなら\n";
    RawDataStore store;
    store.Data["stale"]["en"] = "gone after the import";
    // The doubled comma leaves an empty path, which is skipped without an error.
    store.importPaths = (dir.path() / "a.tsv").string() + ",," + (dir.path() / "b.tsv").string();

    auto errors = store.Import();

    EXPECT_THAT(errors, ElementsAre("Klingon title is not a valid language.", "English title not unique.",
                                    "OK key not unique.", "Thanks key not unique."));
    EXPECT_EQ(store.Data, (decltype(store.Data){
                              {"OK", {{"en", "OK"}, {"de", "OK"}}},
                              {"Thanks", {{"en", "Thanks!"}}},  // the empty German cell is left out
                              {"Bye", {{"ja", "さようなら"}}},
                          }));
}

TEST(RawDataStoreTest, NoImportPathsKeepsTheDataAndTheJsonFormReadsBack) {
    RawDataStore store;
    // Entries of blanks alone count as no path. The import then leaves Data alone, whereas one
    // with real paths discards earlier entries first.
    store.importPaths = " , ";
    store.Data["Hi"]["en"] = "Hi";
    EXPECT_TRUE(store.Import().empty());
    EXPECT_EQ(store.Data.size(), 1u);

    RawDataStore back;
    EXPECT_TRUE(engine::ReadFields(store.ToJson(), back).empty());
    EXPECT_EQ(back.Data, store.Data);
    store.Delete();
    EXPECT_TRUE(store.Data.empty());
}

}  // namespace
