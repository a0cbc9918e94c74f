/*
 * Feeds generated PNG bytes and deliberately bad data to the image decoder, both from memory and
 * from a file. Success yields a texture with RGBA pixels; failure yields an empty result and a
 * message in the error string. The value 100 passed throughout is the pixel limit, while Load also
 * takes a limit on the file's bytes.
 */
#include "engine/backend/sdl/ImageDecoder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/MediaFiles.h"
#include "support/TempDir.h"

namespace {

TEST(ImageDecoderTest, DecodesAPngIntoRgbaPixelsOfItsSize) {
    std::string error;
    auto texture = engine::ImageDecoder::Decode(testsupport::PngBytes(3, 2, {200, 10, 30}), 100, error);
    ASSERT_TRUE(texture) << error;
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 2);
    // Four bytes per pixel: 3 x 2 x 4 = 24. The source colour has three components, and alpha is
    // expected to be fully opaque.
    ASSERT_EQ(texture->pixels().size(), 3u * 2u * 4u);
    EXPECT_EQ(texture->pixels()[0], 200);
    EXPECT_EQ(texture->pixels()[1], 10);
    EXPECT_EQ(texture->pixels()[2], 30);
    EXPECT_EQ(texture->pixels()[3], 255);
}

struct BadImage {
    const char* name;
    std::string bytes;
    const char* errorPart;
};

TEST(ImageDecoderTest, RefusesWhatIsNotAUsableImage) {
    // 16 pixels is well under the limit of 100, so the truncated copy fails because of its missing
    // data and not its size. The 20 x 10 case has 200 pixels and does exceed it.
    const std::string good = testsupport::PngBytes(4, 4, {1, 2, 3});
    const BadImage cases[] = {
        {"empty", "", "no image data"},
        {"text", "<html>404 Not Found</html>", ""},
        {"truncated", good.substr(0, good.size() / 2), ""},
        {"claims a huge size", testsupport::PngBytes(4, 4, {1, 2, 3}, 1u << 30), "exceeds the limit"},
        {"more pixels than allowed", testsupport::PngBytes(20, 10, {1, 2, 3}), "exceeds the limit"},
    };
    for (const BadImage& bad : cases) {
        // Fresh for each case, so a message left by an earlier one cannot satisfy the checks.
        std::string error;
        EXPECT_FALSE(engine::ImageDecoder::Decode(bad.bytes, 100, error)) << bad.name;
        EXPECT_FALSE(error.empty()) << bad.name;
        EXPECT_NE(error.find(bad.errorPart), std::string::npos) << bad.name << ": " << error;
    }
}

TEST(ImageDecoderTest, LoadRefusesAFileAboveTheByteLimitWithoutReadingIt) {
    testsupport::TempDir dir;
    const std::string path = (dir.path() / "image").string();
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Load opens it.
    std::ofstream(path, std::ios::binary) << testsupport::PngBytes(8, 8, {9, 9, 9});
    std::string error;
    EXPECT_TRUE(engine::ImageDecoder::Load(path, 1u << 20, 100, error)) << error;
    // A PNG's signature and header chunk alone take more than 16 bytes.
    EXPECT_FALSE(engine::ImageDecoder::Load(path, 16, 100, error));
    EXPECT_NE(error.find("bytes exceeds the limit"), std::string::npos) << error;
    EXPECT_FALSE(engine::ImageDecoder::Load((dir.path() / "none").string(), 1u << 20, 100, error));
}

}  // namespace
