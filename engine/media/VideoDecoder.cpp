/*
 * Chooses the reader for a video file and passes every later call on to it. Open looks at the
 * first bytes and keeps the chosen source; with none open, Read fails with a message, Rewind
 * returns false and the getters give defaults.
 */
#include "engine/media/VideoDecoder.h"

#include <fstream>

#include "engine/media/VideoSource.h"

namespace engine {
#if !defined(__EMSCRIPTEN__)
namespace {
constexpr std::string_view kY4mSignature = "YUV4MPEG2 ";

bool StartsAsY4m(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    char start[kY4mSignature.size()] = {};
    // A file that is missing or shorter than the signature fails the read and counts as not
    // YUV4MPEG2, so it goes to FFmpeg.
    return file.read(start, sizeof start) && std::string_view(start, sizeof start) == kY4mSignature;
}
}  // namespace
#endif

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::Open(const std::string& path, std::size_t maxPixels) {
    // Closes the previous file first, so a failed Open leaves no old video to read.
    source_.reset();
    error_.clear();
    // Raw YUV4MPEG2 needs no codec: FFmpeg and the codec libraries behind it are loaded
    // only for the other kinds.
#if defined(__EMSCRIPTEN__)
    source_ = OpenY4m(path, maxPixels, error_);
#else
    source_ = StartsAsY4m(path) ? OpenY4m(path, maxPixels, error_) : OpenWithFfmpeg(path, maxPixels, error_);
#endif
    return source_ != nullptr;
}

VideoDecoder::Next VideoDecoder::Read(VideoFrame& frame) {
    if (!source_) {
        error_ = "no video is open";
        return Next::Error;
    }
    return source_->Read(frame, error_);
}

bool VideoDecoder::Rewind() { return source_ && source_->Rewind(error_); }

double VideoDecoder::frameSeconds() const { return source_ ? source_->frameSeconds() : 1.0 / 30; }
int VideoDecoder::width() const { return source_ ? source_->width() : 0; }
int VideoDecoder::height() const { return source_ ? source_->height() : 0; }

}  // namespace engine
