#pragma once
// One open video file, whatever reads it: VideoDecoder picks the reader by the file's
// first bytes. Internal to engine/media.
#include <cstddef>
#include <memory>
#include <string>

#include "engine/media/VideoDecoder.h"

namespace engine {

class VideoSource {
public:
    virtual ~VideoSource() = default;
    /// The next frame into `frame`; End after the last, Error with `error` set.
    virtual VideoDecoder::Next Read(VideoFrame& frame, std::string& error) = 0;
    /// Back to the first frame; false with `error` set when the file cannot seek.
    virtual bool Rewind(std::string& error) = 0;
    virtual double frameSeconds() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
};

/// A YUV4MPEG2 file read directly (the cross-promotion media are these); null with
/// `error` set when it is not one or its frames have more than `maxPixels` pixels.
std::unique_ptr<VideoSource> OpenY4m(const std::string& path, std::size_t maxPixels, std::string& error);
/// Any other file through FFmpeg, which is loaded at the first such call (desktop only).
std::unique_ptr<VideoSource> OpenWithFfmpeg(const std::string& path, std::size_t maxPixels, std::string& error);

}  // namespace engine
