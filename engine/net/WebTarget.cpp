/*
 * Decides where an address leads before anything is fetched, and reads packaged files. Classify
 * fills exactly one of three outcomes: a confined file path, a remote address or a refusal ready
 * to be delivered as the response. Failures are ordinary responses built by WebFailure, so callers
 * handle them like any other answer.
 */
#include "engine/net/WebTarget.h"

#include <utility>

#include "engine/io/FileText.h"

namespace engine {

namespace fs = std::filesystem;

WebResponse WebFailure(WebError error, std::string message) {
    WebResponse response;
    response.error = error;
    response.message = std::move(message);
    return response;
}

WebTarget WebTarget::Classify(const ConfinedFolder& assets, const std::string& address) {
    WebTarget target;
    auto inside = [&](std::string_view path) {
        target.file = assets.ResolveAbsolute(path);
        if (!target.file) target.refusal = WebFailure(WebError::BadAddress, "file outside the assets folder: " + address);
    };
    if (address.starts_with('/')) {
        inside(address);
        return target;
    }
    auto url = Url::Parse(address);
    if (!url) {
        target.refusal = WebFailure(WebError::BadAddress, "not an absolute address: " + address);
    } else if (url->IsHttp()) {
        target.remote = std::move(url);
    } else if (url->scheme == "file") {
        auto path = url->DecodedPath();
        // The path is checked after decoding, so "%2e%2e" is judged as the ".." it stands for. A
        // path that decodes to a NUL byte arrives here empty and is refused.
        if ((url->host.empty() || url->host == "localhost") && path) inside(*path);
        else target.refusal = WebFailure(WebError::BadAddress, "not a local file address: " + address);
    } else {
        target.refusal = WebFailure(WebError::BadScheme, "only http, https and packaged files are fetched: " + address);
    }
    return target;
}

WebResponse ReadPackagedFile(const fs::path& path, std::size_t maxBytes) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return WebFailure(WebError::Network, "no such file: " + path.string());
    // Compared before reading, so an oversized file is not loaded; exactly `maxBytes` is still
    // allowed.
    if (fs::file_size(path, error) > maxBytes)
        return WebFailure(WebError::TooLarge, "file larger than " + std::to_string(maxBytes) + " bytes: " + path.string());
    FileText text = FileText::Read(path);
    if (!text.text) return WebFailure(WebError::Network, "cannot read " + path.string() + " (" + text.problem + ")");
    WebResponse response;
    response.body = std::move(*text.text);
    return response;
}

}  // namespace engine
