#pragma once
// A folder that addresses coming from data or from the network may not leave: no ".."
// segment, no absolute path elsewhere, no symlink pointing out of it.
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

class ConfinedFolder {
public:
    explicit ConfinedFolder(const std::filesystem::path& root);

    const std::filesystem::path& root() const { return root_; }

    /// The path `relative` (slash-separated, from the folder) names, with symlinks resolved;
    /// nullopt when it would end up outside. A path that does not exist is still returned.
    std::optional<std::filesystem::path> Resolve(std::string_view relative) const;
    /// The same for an absolute path, which must lie inside the folder.
    std::optional<std::filesystem::path> ResolveAbsolute(std::string_view absolute) const;

private:
    std::optional<std::filesystem::path> Contain(const std::filesystem::path& candidate) const;

    std::filesystem::path root_;  // absolute, symlinks resolved
};

}  // namespace engine
