/*
 * Writes tiny grey clips as YUV4MPEG2 files into a temporary folder, opens them with the video
 * decoder and checks size, frame duration, pixel data and refusals. A test opens a decoder, reads
 * until it returns something other than a frame, and compares the first byte of the frames, which
 * stands for their grey level. To reach the FFmpeg path, Remux wraps the same frames in an AVI
 * file, and the results of both decoders are compared.
 */
#include "engine/media/VideoDecoder.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <cstdlib>
#include <fstream>

#include "support/MediaFiles.h"
#include "support/TempDir.h"

namespace {

class VideoDecoderTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = (dir.path() / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    testsupport::TempDir dir;
};

// The frames of a YUV4MPEG2 file in an AVI file, stream-copied by FFmpeg's own muxer:
// what a downloaded video of another kind is to the decoder. False when FFmpeg refuses.
bool Remux(const std::string& from, const std::string& to) {
    AVFormatContext* in = nullptr;
    if (avformat_open_input(&in, from.c_str(), nullptr, nullptr) < 0) return false;
    AVFormatContext* out = nullptr;
    bool ok = avformat_find_stream_info(in, nullptr) >= 0 &&
              avformat_alloc_output_context2(&out, nullptr, "avi", to.c_str()) >= 0;
    AVStream* stream = ok ? avformat_new_stream(out, nullptr) : nullptr;
    ok = stream && avcodec_parameters_copy(stream->codecpar, in->streams[0]->codecpar) >= 0;
    if (ok) {
        // AVI names a raw pixel layout by a four-character tag, so the tag is derived from the
        // pixel format instead of kept from the source container.
        stream->codecpar->codec_tag = avcodec_pix_fmt_to_codec_tag(static_cast<AVPixelFormat>(stream->codecpar->format));
        stream->time_base = in->streams[0]->time_base;
        ok = avio_open(&out->pb, to.c_str(), AVIO_FLAG_WRITE) >= 0 && avformat_write_header(out, nullptr) >= 0;
    }
    AVPacket* packet = av_packet_alloc();
    while (ok && av_read_frame(in, packet) >= 0) {
        // Writing the header may have changed the output stream's time base, so packets are
        // rescaled to the value it holds now, not to the one requested.
        av_packet_rescale_ts(packet, in->streams[0]->time_base, stream->time_base);
        packet->stream_index = 0;
        // The muxer takes over the packet's data and leaves it blank, so the loop can reuse it
        // without an unref.
        ok = av_interleaved_write_frame(out, packet) >= 0;
    }
    if (ok) ok = av_write_trailer(out) >= 0;
    av_packet_free(&packet);
    // Freeing the context does not close its file, so that has to happen first, on failure as
    // well.
    if (out && out->pb) avio_closep(&out->pb);
    avformat_free_context(out);
    avformat_close_input(&in);
    return ok;
}

TEST_F(VideoDecoderTest, ReadsEveryFrameThenEndsAndRewindsToTheFirst) {
    const std::string path = Write("good.y4m", testsupport::Y4mBytes(16, 8, {20, 120, 220}));
    engine::VideoDecoder decoder;
    ASSERT_TRUE(decoder.Open(path, 1000)) << decoder.error();
    EXPECT_EQ(decoder.width(), 16);
    EXPECT_EQ(decoder.height(), 8);
    EXPECT_NEAR(decoder.frameSeconds(), 0.1, 1e-6);
    std::vector<int> greys;
    engine::VideoFrame frame;
    while (decoder.Read(frame) == engine::VideoDecoder::Next::Frame) {
        ASSERT_EQ(frame.rgba.size(), 16u * 8u * 4u);
        greys.push_back(frame.rgba[0]);
    }
    ASSERT_EQ(greys.size(), 3u);
    // Only the order is checked, since colour conversion may shift the levels 20, 120 and 220.
    EXPECT_LT(greys[0], greys[1]);
    EXPECT_LT(greys[1], greys[2]);
    ASSERT_TRUE(decoder.Rewind()) << decoder.error();
    ASSERT_EQ(decoder.Read(frame), engine::VideoDecoder::Next::Frame);
    EXPECT_EQ(frame.rgba[0], greys[0]);
}

TEST_F(VideoDecoderTest, AnotherKindOfVideoDecodesThroughFfmpegToTheSameFrames) {
    // Studio-range planes: AVI keeps no full-range flag for raw 4:2:0.
    std::string bytes = testsupport::Y4mBytes(16, 8, {20, 120, 220});
    // If the marker were missing, find would give npos and replace would throw, so the clip cannot
    // silently stay full-range.
    bytes.replace(bytes.find("C420jpeg"), 8, "C420mpeg2");
    const std::string raw = Write("good.y4m", bytes);
    const std::string other = (dir.path() / "good.avi").string();
    ASSERT_TRUE(Remux(raw, other));
    auto greys = [](const std::string& path, engine::VideoDecoder& decoder) {
        std::vector<int> seen;
        EXPECT_TRUE(decoder.Open(path, 1000)) << decoder.error();
        engine::VideoFrame frame;
        while (decoder.Read(frame) == engine::VideoDecoder::Next::Frame) seen.push_back(frame.rgba[0]);
        return seen;
    };
    engine::VideoDecoder direct, throughFfmpeg;
    const std::vector<int> expected = greys(raw, direct);
    const std::vector<int> decoded = greys(other, throughFfmpeg);
    EXPECT_EQ(throughFfmpeg.width(), 16);
    EXPECT_NEAR(throughFfmpeg.frameSeconds(), 0.1, 1e-3);
    ASSERT_EQ(decoded.size(), expected.size());
    for (std::size_t i = 0; i < decoded.size(); ++i)
        EXPECT_NEAR(decoded[i], expected[i], 2) << "frame " << i;  // two colour conversions, one rounding apart
    ASSERT_TRUE(throughFfmpeg.Rewind()) << throughFfmpeg.error();
}

TEST_F(VideoDecoderTest, ACutOffFileGivesTheFramesBeforeTheCut) {
    const std::string whole = testsupport::Y4mBytes(16, 8, {20, 120, 220});
    engine::VideoDecoder decoder;
    // A 16 by 8 frame at 4:2:0 takes 128 + 32 + 32 = 192 bytes, so losing 50 leaves the third with
    // 142 and two whole ones before it.
    ASSERT_TRUE(decoder.Open(Write("cut.y4m", whole.substr(0, whole.size() - 50)), 1000)) << decoder.error();
    engine::VideoFrame frame;
    int frames = 0;
    while (decoder.Read(frame) == engine::VideoDecoder::Next::Frame) ++frames;
    EXPECT_EQ(frames, 2);
}

TEST_F(VideoDecoderTest, RefusesFilesThatAreNotUsableVideos) {
    const std::string whole = testsupport::Y4mBytes(16, 8, {20});
    // Open gets a limit of 1000: 64 by 64 is 4096 pixels and too many, while 16 by 8 is 128 and
    // passes in the tests above.
    const std::pair<const char*, std::string> cases[] = {
        {"truncated header", whole.substr(0, 12)},
        {"not a video", "<html>404 Not Found</html>"},
        {"empty", ""},
        {"too many pixels", testsupport::Y4mBytes(64, 64, {20})},
    };
    for (const auto& [name, bytes] : cases) {
        engine::VideoDecoder decoder;
        EXPECT_FALSE(decoder.Open(Write("bad", bytes), 1000)) << name;
        EXPECT_FALSE(decoder.error().empty()) << name;
    }
}

}  // namespace
