#include "engine/net/ConfinedFolder.h"

#include <algorithm>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

bool HasParentSegment(std::string_view path) {
    // A plain scan: clang 14 (the fuzz build) cannot compile views::split on libstdc++ 12.
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

bool Acceptable(std::string_view path) {
    return path.find('\0') == std::string_view::npos && path.find('\\') == std::string_view::npos &&
           !HasParentSegment(path);
}

}  // namespace

ConfinedFolder::ConfinedFolder(const fs::path& root) {
    std::error_code error;
    root_ = fs::weakly_canonical(fs::absolute(root, error), error);
    if (error) root_ = fs::absolute(root).lexically_normal();
}

std::optional<fs::path> ConfinedFolder::Resolve(std::string_view relative) const {
    while (relative.starts_with('/')) relative.remove_prefix(1);
    if (!Acceptable(relative)) return std::nullopt;
    return Contain(root_ / fs::path(std::string(relative)));
}

std::optional<fs::path> ConfinedFolder::ResolveAbsolute(std::string_view absolute) const {
    if (!absolute.starts_with('/') || !Acceptable(absolute)) return std::nullopt;
    return Contain(fs::path(std::string(absolute)));
}

std::optional<fs::path> ConfinedFolder::Contain(const fs::path& candidate) const {
    // weakly_canonical follows every symlink of the part that exists, so a link inside the
    // folder that points out of it lands outside here and is refused.
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(candidate, error);
    if (error) return std::nullopt;
    fs::path inside = resolved.lexically_relative(root_);
    if (inside.empty() || inside.is_absolute() || *inside.begin() == "..") return std::nullopt;
    return resolved;
}

}  // namespace engine
