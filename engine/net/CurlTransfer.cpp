/*
 * Sets up one libcurl easy handle from a WebRequest and turns the outcome into a WebResponse.
 * While the transfer runs, libcurl calls OnBody and OnHeader, which fill response_ through the
 * `self` pointer; Finish then maps the result code to a WebError. Finish moves response_ out, so
 * it is good for one call per object. The handle keeps pointers to the object and to errorText_,
 * so the object must stay at one address until the transfer is over.
 */
#include "engine/net/CurlTransfer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <mutex>
#include <string_view>

namespace engine {
namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

}  // namespace

void CurlTransfer::InitializeLibrary() {
    // Concurrent first callers wait here until curl_global_init has returned, so none of them goes
    // on with the library half set up.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CurlTransfer::CurlTransfer(const WebRequest& request, const Url& url) : request_(request) {
    InitializeLibrary();
    easy_ = curl_easy_init();
    // handle() stays null in this case and callers must check it; Perform turns it into
    // CURLE_FAILED_INIT.
    if (!easy_) return;
    curl_easy_setopt(easy_, CURLOPT_URL, url.normalized.c_str());
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect may move to http or https only, and never from https down to http.
    curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, url.scheme == "https" ? "https" : "http,https");
    // With no redirects allowed, a 3xx reply is itself the answer, and Finish sets no error for
    // it.
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, request.maxRedirects > 0 ? 1L : 0L);
    // Clamped because libcurl reads -1 as unlimited redirects.
    curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, request.maxRedirects)));
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
    // At least 1 ms, because libcurl takes 0 as no time-out: 0.0004 s rounds to 0 and becomes 1,
    // while 20 s gives 20000.
    const long timeoutMs = std::max(1L, std::lround(request.timeoutSeconds * 1000.0));
    curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);  // time-outs must not raise signals in a threaded program
    curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxResponseBytes));
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::OnBody);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &CurlTransfer::OnHeader);
    curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorText_);
    curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
}

CurlTransfer::~CurlTransfer() {
    if (easy_) curl_easy_cleanup(easy_);
}

std::size_t CurlTransfer::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<CurlTransfer*>(self);
    const std::size_t bytes = size * count;
    // A reply without a declared length is only caught here, while it arrives.
    if (transfer.response_.body.size() + bytes > transfer.request_.maxResponseBytes) {
        // Taking fewer bytes than offered makes libcurl stop with CURLE_WRITE_ERROR; the flag
        // tells Finish that size was the reason. With a limit of 10 and 8 bytes held, a chunk of 3
        // is refused whole.
        transfer.tooLarge_ = true;
        return 0;
    }
    transfer.response_.body.append(data, bytes);
    return bytes;
}

std::size_t CurlTransfer::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto& headers = static_cast<CurlTransfer*>(self)->response_.headers;
    const std::size_t bytes = size * count;
    // libcurl passes one header line per call, not NUL-terminated and with its line ending, which
    // Trim later takes off the value.
    std::string_view line(data, bytes);
    if (line.starts_with("HTTP/")) {
        headers.clear();  // a new answer (after a redirect or a 100 Continue): keep only the last
        return bytes;
    }
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return bytes;
    std::string name(Trim(line.substr(0, colon)));
    // Lower-casing lets repeats in different case meet in one entry: "Vary: Accept" then "vary:
    // Origin" leave "vary" with "Accept, Origin".
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::string_view value = Trim(line.substr(colon + 1));
    auto [it, added] = headers.try_emplace(name, value);
    if (!added) it->second.append(", ").append(value);  // repeated fields combine, as HTTP defines
    return bytes;
}

WebResponse CurlTransfer::Finish(CURLcode code) {
    WebResponse response = std::move(response_);
    if (easy_) curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &response.httpCode);
    const std::string detail = errorText_[0] ? errorText_ : curl_easy_strerror(code);
    switch (code) {
        case CURLE_OK:
            if (response.httpCode >= 400) {
                response.error = WebError::Http;
                response.message = "HTTP " + std::to_string(response.httpCode);
            }
            break;
        case CURLE_OPERATION_TIMEDOUT:
            response.error = WebError::Timeout;
            response.message = "timed out: " + detail;
            break;
        case CURLE_FILESIZE_EXCEEDED:
            response.error = WebError::TooLarge;
            break;
        case CURLE_WRITE_ERROR:
            // The same code also covers write failures other than the limit in OnBody, hence the
            // flag.
            response.error = tooLarge_ ? WebError::TooLarge : WebError::Network;
            break;
        case CURLE_UNSUPPORTED_PROTOCOL:
            response.error = WebError::BadScheme;
            response.message = "only http and https are followed: " + detail;
            break;
        case CURLE_URL_MALFORMAT:
            response.error = WebError::BadAddress;
            break;
        default:
            response.error = WebError::Network;
            break;
    }
    if (response.error == WebError::TooLarge) {
        // The part that arrived before the limit was hit must not pass for a whole reply.
        response.body.clear();
        response.message = "reply larger than " + std::to_string(request_.maxResponseBytes) + " bytes";
    }
    // Fills in libcurl's text for the cases above that set only an error.
    if (!response.ok() && response.message.empty()) response.message = detail;
    return response;
}

WebResponse CurlTransfer::Perform() {
    if (!easy_) return Finish(CURLE_FAILED_INIT);
    return Finish(curl_easy_perform(easy_));
}

}  // namespace engine
