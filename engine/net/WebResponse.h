#pragma once
// What a web request brought back.
#include <map>
#include <string>
#include <string_view>

namespace engine {

enum class WebError {
    None,
    Timeout,     // the request's time-out passed first
    Http,        // the server answered with a status of 400 or more (the body is kept)
    TooLarge,    // the body exceeded the request's size limit
    BadScheme,   // not http, https or a file address, also after a redirect
    BadAddress,  // malformed, or a file address outside the assets folder
    Network,     // no connection, TLS failure, broken transfer, unreadable file
};

std::string_view ToString(WebError error);

struct WebResponse {
    WebError error = WebError::None;
    long httpCode = 0;  // 0 for file addresses and for failures before an answer
    std::string body;
    /// Of the final answer after redirects; names in lower case.
    std::map<std::string, std::string> headers;
    /// Empty on success; otherwise says what went wrong, for logs.
    std::string message;

    bool ok() const { return error == WebError::None; }
    /// The value of a header, whatever the case of `name`; empty when absent.
    std::string Header(std::string_view name) const;
};

}  // namespace engine
