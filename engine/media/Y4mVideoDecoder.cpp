// The browser build's VideoDecoder: there is no FFmpeg there, and the browser's own video
// element cannot play the raw YUV4MPEG2 files the cross-promotion media are, so they are
// read here directly: a header line, then per frame a "FRAME" line and the 4:2:0 planes.
#include <algorithm>
#include <charconv>
#include <cstring>
#include <fstream>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/media/VideoDecoder.h"

namespace engine {
namespace {

// Adding 0.5 before the cut to an integer rounds to nearest: 28.59 becomes 29. Values are limited
// first, because converting a float outside the byte's range is undefined.
std::uint8_t Clamp(float v) { return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v + 0.5f); }

// True only when the whole text is one number. Text that does not begin with a number leaves value
// unchanged, so a bad width stays 0 and Open refuses the video.
bool ParseInt(std::string_view text, int& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

}  // namespace

struct VideoDecoder::Impl {
    std::ifstream file;
    std::streampos firstFrame;
    int width = 0, height = 0;
    bool fullRange = false;  // "C420jpeg" planes use the whole 0-255 range
    double frameSeconds = 1.0 / 30;
    // One raw frame: all of Y, then U, then V. Each Read overwrites it, and while it is empty no
    // video counts as open.
    std::vector<std::uint8_t> planes;

    /// BT.601 to RGBA, nearest chroma sample.
    void Convert(VideoFrame& out) const {
        out.width = width;
        out.height = height;
        out.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
        const std::uint8_t* y = planes.data();
        // Chroma has half the size in both directions, rounded up, so a width of 5 has 3 samples
        // per row.
        const int cw = (width + 1) / 2;
        const std::uint8_t* u = y + static_cast<std::size_t>(width) * height;
        const std::uint8_t* v = u + static_cast<std::size_t>(cw) * ((height + 1) / 2);
        std::uint8_t* px = out.rgba.data();
        for (int row = 0; row < height; ++row) {
            for (int col = 0; col < width; ++col, px += 4) {
                // Each 2x2 block of pixels shares one chroma sample. With a width of 5, row 3 and
                // column 5 - 1 = 4 give 1 * 3 + 2 = 5.
                const std::size_t c = static_cast<std::size_t>(row / 2) * cw + col / 2;
                float luma = y[static_cast<std::size_t>(row) * width + col];
                float cb = u[c] - 128.0f, cr = v[c] - 128.0f;
                if (!fullRange) {
                    // Limited-range luma runs from 16 to 235 and is stretched to 0 to 255; chroma
                    // spans 224 steps around 128 and is stretched likewise.
                    luma = (luma - 16) * (255.0f / 219);
                    cb *= 255.0f / 224;
                    cr *= 255.0f / 224;
                }
                // In full range, Y 100, U 128 and V 228 give cr 100 and cb 0: red 240, green 29,
                // blue 100.
                px[0] = Clamp(luma + 1.402f * cr);
                px[1] = Clamp(luma - 0.344136f * cb - 0.714136f * cr);
                px[2] = Clamp(luma + 1.772f * cb);
                px[3] = 255;
            }
        }
    }
};

VideoDecoder::VideoDecoder() : impl_(std::make_unique<Impl>()) {}
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::Open(const std::string& path, std::size_t maxPixels) {
    // A fresh state drops the previous file, its size and its frame rate, so fields absent from
    // the new header fall back to the defaults.
    impl_ = std::make_unique<Impl>();
    Impl& d = *impl_;
    d.file.open(path, std::ios::binary);
    std::string header;
    if (!d.file || !std::getline(d.file, header)) {
        error_ = fmt::format("{} cannot be read", path);
        return false;
    }
    std::string_view rest(header);
    if (!rest.starts_with("YUV4MPEG2 ")) {
        error_ = fmt::format("{} is not a YUV4MPEG2 video (the only kind this build plays)", path);
        return false;
    }
    // Used when the header has no C field.
    std::string colour = "420jpeg";
    while (!rest.empty()) {
        const auto space = rest.find(' ');
        // The signature itself passes through as the first field; its Y matches no case.
        const std::string_view field = rest.substr(0, space);
        rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
        // Two spaces in a row give an empty field, which has no first letter to switch on.
        if (field.empty()) continue;
        const std::string_view value = field.substr(1);
        switch (field[0]) {
            case 'W': ParseInt(value, d.width); break;
            case 'H': ParseInt(value, d.height); break;
            case 'C': colour = std::string(value); break;
            case 'F': {
                const auto colon = value.find(':');
                int num = 0, den = 0;
                if (colon != std::string_view::npos && ParseInt(value.substr(0, colon), num) &&
                    ParseInt(value.substr(colon + 1), den) && num > 0 && den > 0)
                    d.frameSeconds = static_cast<double>(den) / num;
                break;
            }
            default: break;
        }
    }
    if (!colour.starts_with("420")) {
        error_ = fmt::format("{}: colour space C{} is not 4:2:0", path, colour);
        return false;
    }
    d.fullRange = colour == "420jpeg";
    // Negative sizes become 0 before the cast, which would otherwise turn them into huge numbers.
    const auto pixels = static_cast<std::size_t>(std::max(d.width, 0)) * static_cast<std::size_t>(std::max(d.height, 0));
    if (pixels == 0 || pixels > maxPixels) {
        error_ = fmt::format("video frames of {}x{} pixels are beyond the limit of {}", d.width, d.height, maxPixels);
        return false;
    }
    // Luma plus two chroma planes: 5x3 needs 15 + 2 * 3 * 2 = 27 bytes.
    d.planes.resize(pixels + 2 * static_cast<std::size_t>((d.width + 1) / 2) * ((d.height + 1) / 2));
    // The header line has been consumed, so this is the first FRAME line, where Rewind returns to.
    d.firstFrame = d.file.tellg();
    return true;
}

VideoDecoder::Next VideoDecoder::Read(VideoFrame& out) {
    Impl& d = *impl_;
    if (!d.file.is_open() || d.planes.empty()) {
        error_ = "no video is open";
        return Next::Error;
    }
    std::string marker;
    if (!std::getline(d.file, marker)) return Next::End;
    // Only the beginning is compared, as parameters may follow FRAME on the same line.
    if (!marker.starts_with("FRAME")) {
        error_ = "a frame does not start with FRAME";
        return Next::Error;
    }
    if (!d.file.read(reinterpret_cast<char*>(d.planes.data()), static_cast<std::streamsize>(d.planes.size()))) {
        error_ = "the last frame is cut off";
        return Next::Error;
    }
    d.Convert(out);
    return Next::Frame;
}

bool VideoDecoder::Rewind() {
    Impl& d = *impl_;
    if (!d.file.is_open()) return false;
    // Reaching the end leaves the stream in a failed state, in which seekg does nothing, so the
    // flags are cleared first.
    d.file.clear();
    d.file.seekg(d.firstFrame);
    return static_cast<bool>(d.file);
}

// The constructor already makes an Impl, so the getters work before Open and give 1/30 and 0.
double VideoDecoder::frameSeconds() const { return impl_->frameSeconds; }
int VideoDecoder::width() const { return impl_->width; }
int VideoDecoder::height() const { return impl_->height; }

}  // namespace engine
