/*
 * Splits addresses with libcurl's URL parser and copies the parts into strings of their own. Parse
 * keeps the path as written; DecodedPath decodes it on request.
 */
#include "engine/net/Url.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

namespace engine {
namespace {

struct UrlHandleDeleter {
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlHandleDeleter>;

std::string Part(CURLU* handle, CURLUPart part, unsigned flags = 0) {
    char* value = nullptr;
    // An absent part and a failed read both come back empty, so Parse checks afterwards the two
    // parts it cannot do without.
    if (curl_url_get(handle, part, &value, flags) != CURLUE_OK || !value) return {};
    std::string text(value);
    curl_free(value);
    return text;
}

}  // namespace

std::optional<Url> Url::Parse(std::string_view text) {
    // libcurl takes a C string and would silently ignore everything after a NUL.
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    UrlHandle handle(curl_url());
    if (!handle) return std::nullopt;
    // The layer decides which schemes it takes, not the libcurl build.
    if (curl_url_set(handle.get(), CURLUPART_URL, std::string(text).c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return std::nullopt;
    Url url;
    url.scheme = Part(handle.get(), CURLUPART_SCHEME);
    std::ranges::transform(url.scheme, url.scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    url.host = Part(handle.get(), CURLUPART_HOST);
    url.path = Part(handle.get(), CURLUPART_PATH);
    url.query = Part(handle.get(), CURLUPART_QUERY);
    url.fragment = Part(handle.get(), CURLUPART_FRAGMENT);
    url.normalized = Part(handle.get(), CURLUPART_URL);
    if (url.scheme.empty() || url.normalized.empty()) return std::nullopt;
    if (url.path.empty()) url.path.push_back('/');
    return url;
}

std::optional<std::string> Url::DecodedPath() const {
    // The length comes from libcurl because the decoded text may contain a NUL: "/a%00b" arrives
    // as four bytes and is refused below, where a C string would have passed as "/a".
    int length = 0;
    char* decoded = curl_easy_unescape(nullptr, path.c_str(), static_cast<int>(path.size()), &length);
    if (!decoded) return std::nullopt;
    std::string text(decoded, static_cast<std::size_t>(length));
    curl_free(decoded);
    if (text.find('\0') != std::string::npos) return std::nullopt;
    return text;
}

}  // namespace engine
