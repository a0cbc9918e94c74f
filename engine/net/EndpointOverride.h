#pragma once
// Where the endpoints the SDK asks over HTTP really go. Each endpoint is a configuration
// value whose default is its real HTTPS address; with --sandbox every such address is sent
// to the testers' sandbox server instead, keeping its path and query.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class EndpointOverride {
public:
    /// Points every endpoint at `baseUrl` (http or https, a host, optionally a path prefix,
    /// no query). Returns false, changing nothing, when it is not such an address. Any thread.
    static bool SetSandbox(std::string_view baseUrl);
    static void ClearSandbox();
    static std::optional<std::string> Sandbox();

    /// `defaultUrl` unchanged, or, with a sandbox set and `defaultUrl` an http(s) address,
    /// the sandbox address followed by the default's path and query. Any thread.
    static std::string Resolve(std::string_view defaultUrl);
};

}  // namespace engine
