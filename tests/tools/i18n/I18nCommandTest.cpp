/*
 * Runs the import of translation sheets into a JSON asset on real files in a temporary folder.
 * Each test starts with one good sheet, one that is not UTF-8 and an existing asset, then checks
 * the exit code, the messages and the asset afterwards. The codes differ in meaning: 0 is a full
 * import, 1 an asset written without a bad sheet, and 2 an asset left untouched.
 */
#include "tools/i18n/I18nCommand.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/TempDir.h"

namespace {

struct Result {
    int code;
    std::string out;
    std::string err;
};

class I18nCommandTest : public testing::Test {
protected:
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before the command reads them. The escape \xE4 ends before the g, which is not a
    // hex digit.
    void SetUp() override {
        std::ofstream(Sheet("good.tsv")) << "key\tEnglish\tGerman\nTitle\tSettings\tEinstellungen\n";
        std::ofstream(Sheet("latin1.tsv")) << "key\tGerman\nFail\tVorsicht vor den S\xE4gen!\n";
        std::ofstream(Output()) << kOldAsset;
    }

    std::filesystem::path Sheet(const std::string& name) const { return dir.path() / name; }
    std::filesystem::path Output() const { return dir.path() / "Texts.json"; }
    std::string ReadOutput() const {
        std::ifstream in(Output(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Several sheets are passed as one argument, with commas between the paths.
    Result Run(const std::string& sheets) {
        std::ostringstream out, err;
        const int code = tools::RunI18nCommand({"import", sheets, Output().string()}, out, err);
        return {code, out.str(), err.str()};
    }

    static constexpr const char* kOldAsset = "{\"Data\": {\"Old\": {\"en\": \"kept\"}}}\n";
    testsupport::TempDir dir;
};

TEST_F(I18nCommandTest, SheetThatIsNotUtf8IsReportedAndLeftOutOfTheAsset) {
    const Result r = Run(Sheet("good.tsv").string() + "," + Sheet("latin1.tsv").string());
    EXPECT_EQ(r.code, 1);
    // The byte offset counts from zero: the header line takes 11 bytes, "Fail" and its tab 5, and
    // "Vorsicht vor den S" 18, so the bad byte is at 34.
    EXPECT_EQ(r.err, "i18n: " + Sheet("latin1.tsv").string() + " is not UTF-8 text (byte 34); it is left out.\n");
    const auto asset = nlohmann::json::parse(ReadOutput());
    // Comparing the whole object shows both that the key of the bad sheet is absent and that the
    // old entry was not merged in.
    EXPECT_EQ(asset["Data"], (nlohmann::json{{"Title", {{"en", "Settings"}, {"de", "Einstellungen"}}}}));
}

TEST_F(I18nCommandTest, OutputThatCannotBeWrittenKeepsTheOldAsset) {
    // The new asset is written beside the old one first; here that file cannot be made.
    std::filesystem::create_directory(Output().string() + ".partial");
    const Result r = Run(Sheet("good.tsv").string());
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "i18n: cannot write " + Output().string() + "; it is left as it was\n");
    EXPECT_EQ(ReadOutput(), kOldAsset);
}

TEST_F(I18nCommandTest, ImportReplacesTheAssetWhole) {
    const Result r = Run(Sheet("good.tsv").string());
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "1 key written to " + Output().string() + "\n");
    // The old asset also held one key, "Old", so a merge would give two here.
    EXPECT_EQ(nlohmann::json::parse(ReadOutput())["Data"].size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(Output().string() + ".partial"));
}

}  // namespace
