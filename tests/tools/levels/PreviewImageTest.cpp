#include "tools/levels/PreviewImage.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using engine::Color;
using engine::Vec2;

// Rows from the top, points from the bottom left: pixel (x, y) is at row height-1-y.
std::array<int, 4> At(const tools::PreviewImage& image, int x, int y) {
    const auto* p = image.rgba().data() + ((image.height() - 1 - y) * image.width() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

TEST(PreviewImageTest, ALineCoversItsPathOnceAndLeavesTheRestAlone) {
    tools::PreviewImage image(40, 20, Color{0, 0, 0, 1});
    const Vec2 path[] = {{5, 5}, {35, 5}, {35, 15}};
    image.Polyline(path, 2, Color{1, 1, 1, 0.5f});
    EXPECT_EQ(At(image, 20, 5), (std::array<int, 4>{128, 128, 128, 255})) << "half-way blend, not blended twice";
    EXPECT_EQ(At(image, 35, 5), (std::array<int, 4>{128, 128, 128, 255})) << "the corner both segments cover";
    EXPECT_EQ(At(image, 35, 12), (std::array<int, 4>{128, 128, 128, 255}));
    EXPECT_EQ(At(image, 20, 15), (std::array<int, 4>{0, 0, 0, 255}));
    EXPECT_EQ(At(image, 5, 15), (std::array<int, 4>{0, 0, 0, 255}));
}

TEST(PreviewImageTest, ShrinkingAveragesBlocksAndPastingPlacesByTheTopLeftCorner) {
    tools::PreviewImage image(4, 2, Color{0, 0, 0, 1});
    image.Disc({0.0f, 1.0f}, 0.1f, Color{1, 1, 1, 1});  // the top-left pixel only
    const tools::PreviewImage small = image.Shrunk(2);
    ASSERT_EQ(small.width(), 2);
    ASSERT_EQ(small.height(), 1);
    EXPECT_EQ(At(small, 0, 0)[0], 255 / 4);
    EXPECT_EQ(At(small, 1, 0)[0], 0);

    tools::PreviewImage sheet(6, 4, Color{0, 0, 1, 1});
    sheet.Paste(small, 3, 1);
    // Row 1 from the top of a 4-row sheet; the pasted pixel replaces the blue.
    EXPECT_EQ(At(sheet, 3, 2), (std::array<int, 4>{255 / 4, 255 / 4, 255 / 4, 255}));
    EXPECT_EQ(At(sheet, 2, 2), (std::array<int, 4>{0, 0, 255, 255}));
}

}  // namespace
