#pragma once
// Small media files made by the tests themselves: PNGs (stored, uncompressed deflate) and
// YUV4MPEG2 videos, whose frames are flat grey levels so a test can tell them apart.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

inline std::uint32_t Crc32(const std::string& bytes) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

inline void AppendBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

/// A PNG of `width` x `height` pixels of one RGB colour. `claimedWidth`, when set, is the
/// width written in the header instead (a file lying about its size).
inline std::string PngBytes(int width, int height, std::array<std::uint8_t, 3> rgb, std::uint32_t claimedWidth = 0) {
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back('\0');  // no filter
        for (int x = 0; x < width; ++x)
            for (std::uint8_t channel : rgb) raw.push_back(static_cast<char>(channel));
    }
    std::string zlib = "\x78\x01";
    for (std::size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        const std::size_t length = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + length >= raw.size();
        zlib.push_back(last ? '\x01' : '\x00');
        zlib.push_back(static_cast<char>(length & 0xFF));
        zlib.push_back(static_cast<char>(length >> 8));
        zlib.push_back(static_cast<char>(~length & 0xFF));
        zlib.push_back(static_cast<char>((~length >> 8) & 0xFF));
        zlib += raw.substr(at, length);
        if (last) break;
    }
    std::uint32_t a = 1, b = 0;
    for (unsigned char byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    AppendBigEndian(zlib, (b << 16) | a);

    std::string png = "\x89PNG\r\n\x1a\n";
    auto chunk = [&](const std::string& type, const std::string& data) {
        AppendBigEndian(png, static_cast<std::uint32_t>(data.size()));
        png += type + data;
        AppendBigEndian(png, Crc32(type + data));
    };
    std::string header;
    AppendBigEndian(header, claimedWidth ? claimedWidth : static_cast<std::uint32_t>(width));
    AppendBigEndian(header, static_cast<std::uint32_t>(height));
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB
    chunk("IHDR", header);
    chunk("IDAT", zlib);
    chunk("IEND", "");
    return png;
}

/// A YUV4MPEG2 video at 10 frames a second whose frame i is the grey level `levels[i]`.
inline std::string Y4mBytes(int width, int height, const std::vector<std::uint8_t>& levels) {
    std::string video = "YUV4MPEG2 W" + std::to_string(width) + " H" + std::to_string(height) +
                        " F10:1 Ip A1:1 C420jpeg\n";
    const std::size_t luma = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    for (std::uint8_t level : levels) {
        video += "FRAME\n";
        video += std::string(luma, static_cast<char>(level));
        video += std::string(luma / 2, static_cast<char>(128));  // both chroma planes, neutral
    }
    return video;
}

}  // namespace testsupport
