// The browser build's Url: the browser's own parser (the one fetch uses) splits the address,
// so the layer checks exactly what the transfer will use, as libcurl's does on the desktop.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>

#include "engine/net/Url.h"

namespace engine {
namespace {

// The parts, one a line (the parser drops line breaks from addresses), or null when the
// text is not an absolute address. The caller frees it.
EM_JS(char*, wrapling_parse_url, (const char* text), {
    var url;
    try {
        url = new URL(UTF8ToString(text));
    } catch (e) {
        return 0;
    }
    // search and hash start with their "?" and "#" when not empty; protocol ends with ":".
    var parts = [url.protocol.slice(0, -1), url.hostname, url.pathname, url.search.substring(1),
                 url.hash.substring(1), url.href].join("\n");
    var size = lengthBytesUTF8(parts) + 1;
    var out = _malloc(size);
    stringToUTF8(parts, out, size);
    return out;
});

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Url> Url::Parse(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    std::unique_ptr<char, decltype(&std::free)> parsed(wrapling_parse_url(std::string(text).c_str()), &std::free);
    if (!parsed) return std::nullopt;
    std::string_view rest(parsed.get());
    Url url;
    std::string* order[] = {&url.scheme, &url.host, &url.path, &url.query, &url.fragment, &url.normalized};
    for (std::string* field : order) {
        const auto end = rest.find('\n');
        *field = std::string(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    if (url.scheme.empty() || url.normalized.empty()) return std::nullopt;
    if (url.path.empty()) url.path.push_back('/');
    return url;
}

std::optional<std::string> Url::DecodedPath() const {
    std::string text;
    text.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        const bool escape = path[i] == '%' && i + 2 < path.size();
        const int high = escape ? HexValue(path[i + 1]) : -1;
        const int low = escape ? HexValue(path[i + 2]) : -1;
        if (high >= 0 && low >= 0) {
            text.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else {
            text.push_back(path[i]);  // a lone "%" stays, as libcurl leaves it
        }
    }
    if (text.find('\0') != std::string::npos) return std::nullopt;
    return text;
}

}  // namespace engine
