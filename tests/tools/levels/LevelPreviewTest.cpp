/*
 * Runs the preview command on packaged levels and checks the PNG files it writes. Only the sizes
 * in the PNG headers are read, not the pixels: one picture for each template, and a contact sheet
 * whose size shows how many cells lie side by side. The fixture names an output folder and removes
 * it after each test.
 */
#include "tools/levels/LevelPreview.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/HeadlessWorld.h"
#include "tools/levels/LevelsCommand.h"

namespace {

namespace fs = std::filesystem;

struct Size {
    int width = 0, height = 0;
};

/// From the PNG's header chunk; zero when the file is not a PNG.
Size PngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[24] = {};
    // A file that is missing or shorter than 24 bytes fails the read and also gives a zero size.
    if (!in.read(reinterpret_cast<char*>(head), sizeof head) || head[1] != 'P' || head[2] != 'N' || head[3] != 'G')
        return {};
    // PNG stores numbers with the highest byte first. Width starts at byte 16, after the 8-byte
    // signature and the chunk's length and type, and height follows at byte 20.
    auto word = [&](int at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
    return {word(16), word(20)};
}

class LevelPreviewTest : public ::testing::Test {
protected:
    // The process id keeps test programs running at the same time apart. The folder is named but
    // not created here; removing one that was never made is no error.
    LevelPreviewTest() : dir(fs::temp_directory_path() / ("level-preview-" + std::to_string(::getpid()))) {}
    ~LevelPreviewTest() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(LevelPreviewTest, OnePicturePerTemplateAndASheetTilingThemInOrder) {
    std::ostringstream out, err;
    ASSERT_EQ(tools::RunLevelsCommand({"preview", "Level1", "Level15", "Hand3"}, testsupport::PackagedAssets(), out, err,
                                      dir),
              0)
        << out.str() << err.str();
    for (const char* id : {"Level1", "Level15", "Hand3"}) {
        const Size picture = PngSize(dir / (std::string(id) + ".png"));
        EXPECT_EQ(picture.width, 1080 / tools::LevelPreview::kPictureShrink) << id;
        EXPECT_EQ(picture.height, 1920 / tools::LevelPreview::kPictureShrink) << id;
        EXPECT_NE(out.str().find(std::string(id) + "\t"), std::string::npos) << out.str();
    }
    EXPECT_EQ(out.str().find("NOT SOLVED"), std::string::npos) << out.str();
    const Size sheet = PngSize(dir / "contact-sheet.png");
    const int cellW = 1080 / tools::LevelPreview::kSheetShrink, cellH = 1920 / tools::LevelPreview::kSheetShrink;
    // The sheet may be larger than its cells to leave room for gaps, but by less than one whole
    // cell in either direction.
    EXPECT_GE(sheet.width, 3 * cellW);
    EXPECT_LT(sheet.width, 4 * cellW) << "three templates side by side";
    EXPECT_GE(sheet.height, cellH);
    EXPECT_LT(sheet.height, 2 * cellH) << "in one row";
}

TEST_F(LevelPreviewTest, PreviewNeedsAnOutputFolderAndAnUnknownTemplateIsAProblem) {
    std::ostringstream out, err;
    // Leaving out the folder is a usage error, code 2, while an unknown template is a problem
    // found during the work, code 1.
    EXPECT_EQ(tools::RunLevelsCommand({"preview"}, testsupport::PackagedAssets(), out, err), 2);
    EXPECT_EQ(tools::RunLevelsCommand({"preview", "NoSuchLevel"}, testsupport::PackagedAssets(), out, err, dir), 1);
    EXPECT_FALSE(fs::exists(dir / "NoSuchLevel.png"));
}

}  // namespace
