#pragma once
// An absolute address split into its parts by libcurl's own parser, so the layer checks
// exactly what the transfer will use.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Url {
    std::string scheme;  // lower case
    std::string host;    // empty for file addresses
    std::string path;    // as written (percent-encoded), starting with "/"
    std::string query;   // without the "?"
    std::string fragment;
    std::string normalized;  // the whole address as libcurl will send it

    /// Nullopt when `text` is not an absolute address with a scheme.
    static std::optional<Url> Parse(std::string_view text);

    bool IsHttp() const { return scheme == "http" || scheme == "https"; }
    /// The path with percent-escapes decoded; nullopt when it decodes to a NUL byte.
    std::optional<std::string> DecodedPath() const;
};

}  // namespace engine
