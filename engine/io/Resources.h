#pragma once
// Packaged resources, addressed by folder-relative paths without extension
// ("Levels/Level1" is Levels/Level1.json, Levels/Level1.txt or a file of exactly that name).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
public:
    explicit Resources(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& root() const { return root_; }

    // Paths often come from data (level orders, remote settings): absolute paths and ".."
    // segments are refused with an error line so nothing outside the root is read.
    std::optional<std::filesystem::path> Locate(std::string_view path) const;
    std::optional<std::string> LoadText(std::string_view path) const;
    bool Exists(std::string_view path) const { return Locate(path).has_value(); }
    /// The resource paths of the files directly in `folder`, sorted.
    std::vector<std::string> ListFolder(std::string_view folder) const;

private:
    std::filesystem::path root_;
};

}  // namespace engine
