/*
 * Gives error codes printable names for logs and looks up response headers whatever the case of
 * the name asked for.
 */
#include "engine/net/WebResponse.h"

#include <algorithm>
#include <cctype>

namespace engine {

std::string_view ToString(WebError error) {
    switch (error) {
        case WebError::None: return "None";
        case WebError::Timeout: return "Timeout";
        case WebError::Http: return "Http";
        case WebError::TooLarge: return "TooLarge";
        case WebError::BadScheme: return "BadScheme";
        case WebError::BadAddress: return "BadAddress";
        case WebError::Network: return "Network";
    }
    // Reached only by a value outside the enumeration.
    return "Unknown";
}

std::string WebResponse::Header(std::string_view name) const {
    std::string key(name);
    // The unsigned char parameter matters: std::tolower is undefined for negative values.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    auto found = headers.find(key);
    return found == headers.end() ? std::string() : found->second;
}

}  // namespace engine
