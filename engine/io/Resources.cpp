/*
 * Turns folder-relative resource paths into files under the root, reads their text and lists a
 * folder's resources. Locate and ListFolder first pass the caller's path to Refuse, which judges
 * its text alone and logs what it turns down; LoadText gets the same check by going through
 * Locate. Lookup and listing share kExtensions, so a name that ListFolder shortens is one that
 * Locate can complete again. A refused path gives nullopt or an empty list.
 */
#include "engine/io/Resources.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <ranges>

#include "engine/io/FileText.h"
#include "engine/platform/PlatformLog.h"

namespace engine {
namespace {

constexpr std::string_view kResourcesTag = "Resources";
// Locate tries these in order, so Level1.json wins over Level1.txt.
constexpr std::array<std::string_view, 2> kExtensions = {".json", ".txt"};

// Compares whole segments: "a/../b" is refused, while "a..b" passes. A NUL is refused because the
// system would end the path there.
bool StaysInside(std::string_view path) {
    if (path.starts_with('/') || path.find('\0') != std::string_view::npos) return false;
    // A plain loop rather than views::split: clang 14 (the fuzz build) cannot compile it.
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

bool Refuse(std::string_view path) {
    if (StaysInside(path)) return false;
    LogError(kResourcesTag, "refused resource path outside the assets folder: " + std::string(path));
    return true;
}

}  // namespace

std::optional<std::filesystem::path> Resources::Locate(std::string_view path) const {
    if (Refuse(path)) return std::nullopt;
    // A directory or a device where a file belongs is told, then treated as no file.
    auto isFile = [](const std::filesystem::path& candidate) {
        std::error_code error;
        const auto status = std::filesystem::status(candidate, error);
        if (std::filesystem::is_regular_file(status)) return true;
        if (std::filesystem::exists(status))
            LogError(kResourcesTag, "left out " + candidate.string() + ": it is not a file");
        return false;
    };
    for (std::string_view extension : kExtensions) {
        std::filesystem::path candidate = root_ / (std::string(path) + std::string(extension));
        if (isFile(candidate)) return candidate;
    }
    std::filesystem::path exact = root_ / std::string(path);
    std::error_code error;
    // The folder test comes first so that a path naming a folder, such as "Levels", is passed over
    // without isFile's error line.
    if (!path.empty() && !std::filesystem::is_directory(exact, error) && isFile(exact)) return exact;
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    auto file = Locate(path);
    if (!file) return std::nullopt;
    FileText text = FileText::Read(*file);
    if (!text.text) LogError(kResourcesTag, "cannot read " + file->string() + " (" + text.problem + ")");
    return std::move(text.text);
}

std::vector<std::string> Resources::ListFolder(std::string_view folder) const {
    std::vector<std::string> paths;
    if (Refuse(folder)) return paths;
    while (folder.ends_with('/')) folder.remove_suffix(1);
    const std::string prefix = folder.empty() ? "" : std::string(folder) + "/";

    std::error_code error;
    // With an error code given, a folder that is missing or cannot be opened yields no items
    // instead of throwing.
    for (const auto& item : std::filesystem::directory_iterator(root_ / std::string(folder), error)) {
        std::string name = item.path().filename().string();
        if (name.starts_with('.') || !item.is_regular_file(error)) continue;
        std::string extension = item.path().extension().string();
        // "Level1.json" in "Levels" is listed as "Levels/Level1", while "logo.png" keeps its
        // extension, which Locate needs for the exact match.
        if (std::ranges::find(kExtensions, extension) != kExtensions.end()) name = item.path().stem().string();
        paths.push_back(prefix + name);
    }
    std::sort(paths.begin(), paths.end());
    // Level1.json and Level1.txt are one resource.
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

}  // namespace engine
