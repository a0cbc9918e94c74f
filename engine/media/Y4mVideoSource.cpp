// The raw YUV4MPEG2 files the cross-promotion media are, read directly: a header line, then
// per frame a "FRAME" line and the 4:2:0 planes. The browser build has no other reader (the
// browser's own video element cannot play these), and the desktop needs no codec for them.
#include <algorithm>
#include <charconv>
#include <cstring>
#include <fstream>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/media/VideoSource.h"

namespace engine {
namespace {

// The range tests come first because converting an out-of-range float to a byte is undefined.
// Adding 0.5 before the truncating cast rounds to nearest: 99.6 becomes 100.1 and is stored as
// 100.
std::uint8_t Clamp(float v) { return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v + 0.5f); }

// True only when the whole text is one number: "30x" fails because parsing stops before the end.
// Empty text and overflow fail too, leaving `value` untouched.
bool ParseInt(std::string_view text, int& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

// Open must succeed before Read or Rewind is called: it sizes the plane buffer and records where
// the frames start.
class Y4mVideoSource final : public VideoSource {
public:
    bool Open(const std::string& path, std::size_t maxPixels, std::string& error);
    VideoDecoder::Next Read(VideoFrame& frame, std::string& error) override;
    bool Rewind(std::string& error) override;
    double frameSeconds() const override { return frameSeconds_; }
    int width() const override { return width_; }
    int height() const override { return height_; }

private:
    /// BT.601 to RGBA, nearest chroma sample.
    void Convert(VideoFrame& out) const;

    std::ifstream file_;
    // Just past the header line, on the first "FRAME" line.
    std::streampos firstFrame_;
    int width_ = 0, height_ = 0;
    bool fullRange_ = false;  // "C420jpeg" planes use the whole 0-255 range
    // Stays at 30 frames a second unless the header has a usable F field.
    double frameSeconds_ = 1.0 / 30;
    // One frame as stored in the file: all luma, then all Cb, then all Cr. Sized once in Open and
    // overwritten by every Read.
    std::vector<std::uint8_t> planes_;
};

void Y4mVideoSource::Convert(VideoFrame& out) const {
    out.width = width_;
    out.height = height_;
    out.rgba.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    const std::uint8_t* y = planes_.data();
    // Chroma is halved in both directions, rounding up so an odd last column or row still has a
    // sample: width 5 gives 3.
    const int cw = (width_ + 1) / 2;
    const std::uint8_t* u = y + static_cast<std::size_t>(width_) * height_;
    const std::uint8_t* v = u + static_cast<std::size_t>(cw) * ((height_ + 1) / 2);
    std::uint8_t* px = out.rgba.data();
    for (int row = 0; row < height_; ++row) {
        for (int col = 0; col < width_; ++col, px += 4) {
            // Each 2x2 block of pixels shares one chroma sample. With cw 3, row 3 and column 4
            // give 1 * 3 + 2 = 5.
            const std::size_t c = static_cast<std::size_t>(row / 2) * cw + col / 2;
            float luma = y[static_cast<std::size_t>(row) * width_ + col];
            float cb = u[c] - 128.0f, cr = v[c] - 128.0f;
            if (!fullRange_) {
                // Limited-range luma runs from 16 to 235 and chroma spans 224 steps around 128, so
                // both are stretched to full range: luma 235 becomes 219 * 255 / 219 = 255.
                luma = (luma - 16) * (255.0f / 219);
                cb *= 255.0f / 224;
                cr *= 255.0f / 224;
            }
            px[0] = Clamp(luma + 1.402f * cr);
            px[1] = Clamp(luma - 0.344136f * cb - 0.714136f * cr);
            px[2] = Clamp(luma + 1.772f * cb);
            px[3] = 255;
        }
    }
}

bool Y4mVideoSource::Open(const std::string& path, std::size_t maxPixels, std::string& error) {
    // Binary mode keeps line-end translation from altering plane bytes.
    file_.open(path, std::ios::binary);
    std::string header;
    if (!file_ || !std::getline(file_, header)) {
        error = fmt::format("{} cannot be read", path);
        return false;
    }
    std::string_view rest(header);
    if (!rest.starts_with("YUV4MPEG2 ")) {
        error = fmt::format("{} is not a YUV4MPEG2 video (the only kind this build plays)", path);
        return false;
    }
    // Assumed when the header has no C field, which also makes such a file full range.
    std::string colour = "420jpeg";
    while (!rest.empty()) {
        const auto space = rest.find(' ');
        const std::string_view field = rest.substr(0, space);
        rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
        // Two spaces in a row give an empty field, which has no first character to switch on.
        if (field.empty()) continue;
        const std::string_view value = field.substr(1);
        switch (field[0]) {
            case 'W': ParseInt(value, width_); break;
            case 'H': ParseInt(value, height_); break;
            case 'C': colour = std::string(value); break;
            // A rate as a fraction, turned into its inverse: "F30000:1001" gives 1001 / 30000,
            // about 0.0334 seconds. A zero or malformed part keeps the default.
            case 'F': {
                const auto colon = value.find(':');
                int num = 0, den = 0;
                if (colon != std::string_view::npos && ParseInt(value.substr(0, colon), num) &&
                    ParseInt(value.substr(colon + 1), den) && num > 0 && den > 0)
                    frameSeconds_ = static_cast<double>(den) / num;
                break;
            }
            default: break;
        }
    }
    if (!colour.starts_with("420")) {
        error = fmt::format("{}: colour space C{} is not 4:2:0", path, colour);
        return false;
    }
    fullRange_ = colour == "420jpeg";
    // Negative sizes become 0 before the cast, which would otherwise turn them into huge counts. A
    // missing W or H also ends up as 0 pixels and is refused.
    const auto pixels = static_cast<std::size_t>(std::max(width_, 0)) * static_cast<std::size_t>(std::max(height_, 0));
    if (pixels == 0 || pixels > maxPixels) {
        error = fmt::format("video frames of {}x{} pixels are beyond the limit of {}", width_, height_, maxPixels);
        return false;
    }
    // Luma plus two chroma planes: 5x3 pixels need 15 + 2 * 3 * 2 = 27 bytes.
    planes_.resize(pixels + 2 * static_cast<std::size_t>((width_ + 1) / 2) * ((height_ + 1) / 2));
    firstFrame_ = file_.tellg();
    return true;
}

VideoDecoder::Next Y4mVideoSource::Read(VideoFrame& frame, std::string& error) {
    std::string marker;
    if (!std::getline(file_, marker)) return VideoDecoder::Next::End;
    // Only the prefix is compared, since parameters may follow on the same line.
    if (!marker.starts_with("FRAME")) {
        error = "a frame does not start with FRAME";
        return VideoDecoder::Next::Error;
    }
    // Read by count, not by line, because plane bytes may happen to equal a line break.
    if (!file_.read(reinterpret_cast<char*>(planes_.data()), static_cast<std::streamsize>(planes_.size()))) {
        error = "the last frame is cut off";
        return VideoDecoder::Next::Error;
    }
    Convert(frame);
    return VideoDecoder::Next::Frame;
}

bool Y4mVideoSource::Rewind(std::string& error) {
    // Reading to the end leaves the stream failed, and seekg does nothing on a failed stream.
    file_.clear();
    file_.seekg(firstFrame_);
    if (!file_) error = "the video cannot seek back to its first frame";
    return static_cast<bool>(file_);
}

}  // namespace

std::unique_ptr<VideoSource> OpenY4m(const std::string& path, std::size_t maxPixels, std::string& error) {
    auto source = std::make_unique<Y4mVideoSource>();
    if (!source->Open(path, maxPixels, error)) return nullptr;
    return source;
}

}  // namespace engine
