#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace engine {
class Resources;
}

namespace tools {

/// `wrapling levels preview --out DIR`: each template drawn at its start with the solver's
/// route over it (DIR/<id>.png), and all of them tiled into DIR/contact-sheet.png in the
/// order given, row by row, so a designer sees the whole set at once.
class LevelPreview {
public:
    LevelPreview(const engine::Resources& resources, std::filesystem::path outDir)
        : resources_(resources), outDir_(std::move(outDir)) {}

    /// Exit code 1 when a picture could not be drawn or written.
    int Run(const std::vector<std::string>& ids, std::ostream& out, std::ostream& err) const;

    /// Pixels per side of a template's own picture, and of its cell on the sheet, per screen pixel.
    static constexpr int kPictureShrink = 2;
    static constexpr int kSheetShrink = 8;
    static constexpr int kSheetColumns = 13;

private:
    const engine::Resources& resources_;
    std::filesystem::path outDir_;
};

}  // namespace tools
