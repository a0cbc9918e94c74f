#pragma once
// Reads a video file frame by frame as RGBA pixels: YUV4MPEG2 directly, anything else
// through FFmpeg on the desktop (kept out of this header). One thread at a time.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class VideoSource;

struct VideoFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

class VideoDecoder {
public:
    enum class Next { Frame, End, Error };

    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    /// Opens the first video stream of `path`; false with error() set when it cannot be
    /// decoded or its frames have more than `maxPixels` pixels.
    bool Open(const std::string& path, std::size_t maxPixels);
    /// The next frame into `frame`; End after the last, Error with error() set.
    Next Read(VideoFrame& frame);
    /// Back to the first frame; false with error() set when the file cannot seek.
    bool Rewind();

    /// Seconds a frame stays up (from the stream's frame rate; 1/30 when it gives none).
    double frameSeconds() const;
    int width() const;
    int height() const;
    const std::string& error() const { return error_; }

private:
    std::unique_ptr<VideoSource> source_;
    std::string error_;
};

}  // namespace engine
