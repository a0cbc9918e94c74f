/*
 * Writes small generated videos to a temporary folder and takes a decoder through opening, reading
 * until no frame is left, and rewinding. Damaged or unusable input is covered too: a cut file
 * still yields its whole frames, while a file that cannot be used fails at opening and leaves an
 * error text.
 */
#include "engine/media/VideoDecoder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/MediaFiles.h"
#include "support/TempDir.h"

namespace {

class VideoDecoderTest : public ::testing::Test {
protected:
    // Binary mode keeps the bytes free of newline translation, and the stream is closed before the
    // path is returned for opening.
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = (dir.path() / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    testsupport::TempDir dir;
};

TEST_F(VideoDecoderTest, ReadsEveryFrameThenEndsAndRewindsToTheFirst) {
    const std::string path = Write("good.y4m", testsupport::Y4mBytes(16, 8, {20, 120, 220}));
    engine::VideoDecoder decoder;
    // The second argument limits the pixels of a frame: 16 x 8 = 128 fits under 1000, while the 64
    // x 64 = 4096 of a later test does not.
    ASSERT_TRUE(decoder.Open(path, 1000)) << decoder.error();
    EXPECT_EQ(decoder.width(), 16);
    EXPECT_EQ(decoder.height(), 8);
    EXPECT_NEAR(decoder.frameSeconds(), 0.1, 1e-6);
    std::vector<int> greys;
    engine::VideoFrame frame;
    while (decoder.Read(frame) == engine::VideoDecoder::Next::Frame) {
        // Four bytes per pixel make 512 here. Asserting the size first keeps the index on the next
        // line in range.
        ASSERT_EQ(frame.rgba.size(), 16u * 8u * 4u);
        greys.push_back(frame.rgba[0]);
    }
    ASSERT_EQ(greys.size(), 3u);
    // Only the order is compared, since conversion to RGB may change the exact grey values.
    EXPECT_LT(greys[0], greys[1]);
    EXPECT_LT(greys[1], greys[2]);
    ASSERT_TRUE(decoder.Rewind()) << decoder.error();
    ASSERT_EQ(decoder.Read(frame), engine::VideoDecoder::Next::Frame);
    EXPECT_EQ(frame.rgba[0], greys[0]);
}

TEST_F(VideoDecoderTest, ACutOffFileGivesTheFramesBeforeTheCut) {
    const std::string whole = testsupport::Y4mBytes(16, 8, {20, 120, 220});
    engine::VideoDecoder decoder;
    // Fifty bytes are fewer than the 128 brightness bytes of one frame, so the cut falls inside
    // the third frame and leaves two whole.
    ASSERT_TRUE(decoder.Open(Write("cut.y4m", whole.substr(0, whole.size() - 50)), 1000)) << decoder.error();
    engine::VideoFrame frame;
    int frames = 0;
    while (decoder.Read(frame) == engine::VideoDecoder::Next::Frame) ++frames;
    EXPECT_EQ(frames, 2);
}

TEST_F(VideoDecoderTest, RefusesFilesThatAreNotUsableVideos) {
    const std::string whole = testsupport::Y4mBytes(16, 8, {20});
    const std::pair<const char*, std::string> cases[] = {
        {"truncated header", whole.substr(0, 12)},
        {"not a video", "<html>404 Not Found</html>"},
        {"empty", ""},
        {"too many pixels", testsupport::Y4mBytes(64, 64, {20})},
    };
    for (const auto& [name, bytes] : cases) {
        // A new decoder for each case, so an error text cannot be left over from the case before.
        engine::VideoDecoder decoder;
        EXPECT_FALSE(decoder.Open(Write("bad", bytes), 1000)) << name;
        EXPECT_FALSE(decoder.error().empty()) << name;
    }
}

}  // namespace
