#pragma once
// What an address turned out to name once checked: a remote http(s) address, a packaged
// file inside the assets folder, or a refusal. Internal to engine/net.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/net/ConfinedFolder.h"
#include "engine/net/Url.h"
#include "engine/net/WebResponse.h"

namespace engine {

struct WebTarget {
    std::optional<Url> remote;
    std::optional<std::filesystem::path> file;
    WebResponse refusal;  // when neither is set

    static WebTarget Classify(const ConfinedFolder& assets, const std::string& address);
};

WebResponse WebFailure(WebError error, std::string message);
/// A packaged file's bytes, refused above `maxBytes`.
WebResponse ReadPackagedFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace engine
