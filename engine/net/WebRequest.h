#pragma once
// What to fetch: a GET of an http or https address, or of a packaged file inside the assets
// folder (a file:// address or an absolute path), with its limits.
#include <cstddef>
#include <string>

namespace engine {

struct WebRequest {
    std::string url;
    /// The whole exchange, connecting and redirects included.
    double timeoutSeconds = 20;
    /// Bodies above this many bytes fail as too large instead of filling memory.
    std::size_t maxResponseBytes = 16u << 20;
    int maxRedirects = 5;
};

}  // namespace engine
