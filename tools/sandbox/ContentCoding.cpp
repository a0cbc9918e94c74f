/*
 * Picks a content coding from the text of an Accept-Encoding header and compresses bytes with it.
 * Choosing and compressing are separate calls, linked by the ContentCoding value that the first
 * returns and the second takes. Qualities are held as whole thousandths, so they compare exactly
 * without floating point. Brotli wins a tie with gzip, and when neither is acceptable the bytes
 * are passed on uncompressed. A compressor that fails throws std::runtime_error instead of
 * returning partial output.
 */
#include "tools/sandbox/ContentCoding.h"

#include <brotli/encode.h>
#include <zlib.h>

#include <cctype>
#include <optional>
#include <stdexcept>

namespace tools {
namespace {

// Each compresses the 14 MB module in about half a second, so the first load after a build
// hardly waits on it. Brotli's higher qualities take seconds for 3 % less; gzip's level 9
// takes twice as long for 1 % less.
constexpr int kBrotliQuality = 6;
constexpr int kGzipLevel = 6;

// The result is a view into the same text, so that text must outlive it. The casts are needed
// because std::isspace is undefined for negative char values.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

/// The quality of one "coding;q=0.5" item, in thousandths; 1000 without a q.
int Quality(std::string_view parameters) {
    while (!parameters.empty()) {
        const auto end = parameters.find(';');
        std::string_view parameter = Trim(parameters.substr(0, end));
        parameters = end == std::string_view::npos ? std::string_view() : parameters.substr(end + 1);
        if (parameter.size() < 2 || std::tolower(static_cast<unsigned char>(parameter[0])) != 'q' ||
            parameter[1] != '=')
            continue;
        // "0", "0.5", "1.000": the whole part, then up to three decimals.
        std::string_view value = Trim(parameter.substr(2));
        int quality = 0;
        // A quality that cannot be read counts as 0, which refuses the coding rather than ranking
        // it first.
        if (value.empty() || (value[0] != '0' && value[0] != '1')) return 0;
        quality = (value[0] - '0') * 1000;
        if (value.size() > 1 && value[1] == '.') {
            int scale = 100;
            // For "0.85" the scale runs 100, 10, giving 0 + 800 + 50 = 850. Digits past the third
            // decimal are ignored, and "1.5" comes to 1500, which is capped to 1000 below.
            for (std::size_t i = 2; i < value.size() && i < 5; ++i, scale /= 10) {
                if (!std::isdigit(static_cast<unsigned char>(value[i]))) return 0;
                quality += (value[i] - '0') * scale;
            }
        }
        return quality > 1000 ? 1000 : quality;
    }
    return 1000;
}

std::string Brotli(std::string_view bytes) {
    std::string out(BrotliEncoderMaxCompressedSize(bytes.size()), '\0');
    // Goes in as the room available and comes back as the bytes written, to which the string is
    // then cut.
    std::size_t size = out.size();
    if (!BrotliEncoderCompress(kBrotliQuality, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, bytes.size(),
                               reinterpret_cast<const uint8_t*>(bytes.data()), &size,
                               reinterpret_cast<uint8_t*>(out.data())))
        throw std::runtime_error("brotli could not compress");
    out.resize(size);
    return out;
}

std::string Gzip(std::string_view bytes) {
    z_stream stream{};
    // 15 bits of window, +16 for the gzip wrapper rather than zlib's.
    if (deflateInit2(&stream, kGzipLevel, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("zlib could not start");
    // Asked of the initialised stream, so the bound covers the gzip wrapper too. With that much
    // room a single deflate call can finish, and any result other than Z_STREAM_END is treated as
    // failure.
    std::string out(deflateBound(&stream, bytes.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    // Freed before the result is checked, so the throw below does not leak zlib's state.
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("zlib could not compress");
    return out;
}

}  // namespace

ContentCoding ChooseCoding(std::string_view acceptEncoding) {
    // Empty means the header did not name the coding, which is not the same as naming it with
    // quality 0. If a coding is named twice, the later item counts.
    std::optional<int> brotli, gzip, any;
    while (!acceptEncoding.empty()) {
        const auto end = acceptEncoding.find(',');
        const std::string_view item = acceptEncoding.substr(0, end);
        acceptEncoding = end == std::string_view::npos ? std::string_view() : acceptEncoding.substr(end + 1);
        const auto semicolon = item.find(';');
        const std::string_view name = Trim(item.substr(0, semicolon));
        const int quality = semicolon == std::string_view::npos ? 1000 : Quality(item.substr(semicolon + 1));
        if (SameLetters(name, "br")) brotli = quality;
        else if (SameLetters(name, "gzip") || SameLetters(name, "x-gzip")) gzip = quality;
        else if (name == "*") any = quality;
    }
    // A coding that is not named takes the star's quality, or 0 without a star. In "br;q=0, *"
    // Brotli stays refused while gzip gets 1000 and is chosen.
    const int brotliQuality = brotli.value_or(any.value_or(0));
    const int gzipQuality = gzip.value_or(any.value_or(0));
    // "gzip, br" gives 1000 each and picks Brotli; "br;q=0.5, gzip" gives 500 against 1000 and
    // picks gzip.
    if (brotliQuality > 0 && brotliQuality >= gzipQuality) return ContentCoding::Brotli;
    if (gzipQuality > 0) return ContentCoding::Gzip;
    return ContentCoding::Identity;
}

std::string_view CodingName(ContentCoding coding) {
    switch (coding) {
        case ContentCoding::Brotli: return "br";
        case ContentCoding::Gzip: return "gzip";
        case ContentCoding::Identity: break;
    }
    return "";
}

std::string Encode(ContentCoding coding, std::string_view bytes) {
    switch (coding) {
        case ContentCoding::Brotli: return Brotli(bytes);
        case ContentCoding::Gzip: return Gzip(bytes);
        case ContentCoding::Identity: break;
    }
    return std::string(bytes);
}

}  // namespace tools
