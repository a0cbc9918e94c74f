/*
 * Draws each template as a picture with the solver's route on it, then tiles small copies into one
 * sheet. Draw builds a world of its own per template, takes the screenshot before play starts,
 * lets the autoplayer run while a callback records where the body went, and paints that route on
 * the earlier screenshot. Run saves each result, keeps a shrunken cell for the sheet and carries
 * on past a template that fails, which then shows in the exit code.
 */
#include "tools/levels/LevelPreview.h"

#include <optional>
#include <ostream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/backend/sdl/Screenshot.h"
#include "engine/core/World.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "game/level/GameManager.h"
#include "game/player/PlayerMovementControllerBase.h"
#include "game/rope/RopeBase.h"
#include "tools/levels/PreviewImage.h"
#include "tools/levels/TemplateBoot.h"
#include "tools/levels/ToolLanguages.h"
#include "tools/solver/Autoplayer.h"

namespace tools {

using engine::Vec2;

namespace {

/// The route's outline, so a route in the rope's light colours shows on the light background.
constexpr engine::Color kRouteEdge{0.24f, 0.23f, 0.42f, 0.9f};
constexpr engine::Color kRouteStart{0.1f, 0.6f, 0.25f, 1};
constexpr engine::Color kSheetBackground{0.15f, 0.14f, 0.25f, 1};
constexpr int kSheetGap = 6;
/// Game seconds for a level to settle on screen before its picture is taken.
constexpr double kSettleSeconds = 0.5;

// No image means the scene could not be captured. An image with `solved` false still shows the
// route as far as the solver got.
struct Picture {
    std::optional<PreviewImage> image;
    bool solved = false;
};

/// The template at its start, with the route the solver's body then took drawn over it.
Picture Draw(const engine::Resources& resources, const std::string& id) {
    auto prefs = engine::PlayerPrefs::InMemory();
    // The first-level lesson and the limit hint would cover the level.
    prefs.SetInt("LessonDone", 1);
    prefs.SetInt("LimitHintDone", 1);
    engine::World world({&prefs, &resources});
    ToolLanguages::StartInCurrentWorld(prefs, resources);
    world.CreateGameObject("Boot").AddComponent<TemplateBoot>(id);
    if (auto scene = resources.LoadText("Scenes/Game")) world.Instantiate(nlohmann::json::parse(*scene, nullptr, false));
    // The HUD's level number means nothing here.
    if (engine::GameObject* label = world.Find("Canvas/LevelText")) label->SetActive(false);
    // Steps simulated time, so the wait does not depend on how fast the machine runs.
    for (double t = 0; t < kSettleSeconds; t += Autoplayer::kFrameSeconds) world.Step(Autoplayer::kFrameSeconds);

    const Vec2 screen = engine::Canvas::ScreenSize(world);
    // Must come before PlayLevel, which moves the body and would leave the picture showing a later
    // state.
    auto shot = engine::Screenshot::Capture(world, static_cast<int>(screen.x), static_cast<int>(screen.y));
    const engine::Camera* camera = engine::Camera::main();
    const auto* manager = world.FindObjectOfType<game::GameManager>();
    if (!shot || !camera || !manager || !manager->level.Get()) return {};
    const Vec2 eye = camera->transform().position().xy();
    // The orthographic size is half the view's height in world units: a screen 1920 high with size
    // 5 gives 192 pixels per unit.
    const float pixelsPerUnit = screen.y / (2 * camera->orthographicSize);

    // The body's route, each stretch in the rope's colour there, so its warning steps show.
    std::vector<Vec2> route;
    std::vector<engine::Color> colours;
    Autoplayer::Options options;
    options.levelTimeLimit = 240;
    options.appearTimeLimit = 2;
    options.pressNext = false;
    // Runs during PlayLevel and fills `route` and `colours` together, so one index serves both.
    // The eye and scale are those of the screenshot, which keeps the route lined up with it.
    options.afterFrame = [&](const engine::GameObject& level) {
        const auto* body = level.GetComponentInChildren<game::PlayerMovementControllerBase>();
        const auto* rope = level.GetComponentInChildren<game::RopeBase>();
        if (!body || !rope) return;
        const Vec2 at = (body->transform().position().xy() - eye) * pixelsPerUnit + screen * 0.5f;
        // Drops points less than 2 pixels from the last one kept, so a resting body adds nothing.
        if (!route.empty() && (at - route.back()).Length() < 2) return;
        route.push_back(at);
        colours.push_back(rope->color());
    };
    const LevelResult played = Autoplayer(world, options).PlayLevel();

    Picture picture{PreviewImage(shot->width(), shot->height(), shot->rgba()), played.completed};
    // Laid down first and 3 pixels wider than the coloured stretches, so 1.5 pixels of edge remain
    // on either side.
    picture.image->Polyline(route, 9, kRouteEdge);
    // Each pass paints one run of equal colour. For colours A A B B B the first covers points 0 to
    // 1 and the second points 1 to 4, sharing point 1 so that no gap opens where the colour
    // changes.
    for (std::size_t begin = 0; begin < route.size();) {
        std::size_t end = begin + 1;
        while (end < route.size() && colours[end] == colours[begin]) ++end;
        const std::size_t from = begin > 0 ? begin - 1 : begin;  // joined to the stretch before
        engine::Color colour = colours[begin];
        // Full opacity keeps the dark edge beneath from tinting the rope's colour.
        colour.a = 1;
        picture.image->Polyline(std::span(route).subspan(from, end - from), 6, colour);
        begin = end;
    }
    // Drawn last so the start marker lies on top of the route; an empty route has no front point
    // to mark.
    if (!route.empty()) picture.image->Disc(route.front(), 14, kRouteStart);
    return picture;
}

bool Save(const PreviewImage& image, const std::filesystem::path& file) {
    return engine::Screenshot::FromPixels(image.width(), image.height(), image.rgba()).SavePng(file);
}

}  // namespace

// Returns 0 only when every template was drawn and saved and the sheet was written; an empty `ids`
// gives 1.
int LevelPreview::Run(const std::vector<std::string>& ids, std::ostream& out, std::ostream& err) const {
    std::error_code made;
    std::filesystem::create_directories(outDir_, made);
    std::vector<PreviewImage> cells;
    int problems = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        err << fmt::format("[{}/{}] {}\n", i + 1, ids.size(), ids[i]) << std::flush;
        Picture picture = Draw(resources_, ids[i]);
        const std::filesystem::path file = outDir_ / (ids[i] + ".png");
        // The test for an image comes first because Save's argument dereferences it.
        if (!picture.image || !Save(picture.image->Shrunk(kPictureShrink), file)) {
            out << ids[i] << "\tcannot draw or write " << file.string() << "\n";
            ++problems;
            continue;
        }
        // Only saved templates get a cell, so the sheet has no holes, and the row and column
        // reported below come from the cell count rather than from `i`. The 15th cell has index
        // 14: row 2, column 2.
        cells.push_back(picture.image->Shrunk(kSheetShrink));
        out << fmt::format("{}\t{}\trow {} column {}\t{}\n", ids[i], file.string(), (cells.size() - 1) / kSheetColumns + 1,
                           (cells.size() - 1) % kSheetColumns + 1, picture.solved ? "solved" : "NOT SOLVED");
    }
    if (cells.empty()) return 1;
    const int columns = std::min<int>(kSheetColumns, static_cast<int>(cells.size()));
    // Division rounded up: 13 cells make one row, 14 make two.
    const int rows = (static_cast<int>(cells.size()) + kSheetColumns - 1) / kSheetColumns;
    // The first cell's size sets the grid, which relies on all screenshots having the same
    // dimensions.
    const int cellW = cells.front().width(), cellH = cells.front().height();
    // One gap before the first cell and one after each: three cells 100 wide need 6 + 3 * 106 =
    // 324 pixels.
    PreviewImage sheet(kSheetGap + columns * (cellW + kSheetGap), kSheetGap + rows * (cellH + kSheetGap), kSheetBackground);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int column = static_cast<int>(i) % kSheetColumns, row = static_cast<int>(i) / kSheetColumns;
        sheet.Paste(cells[i], kSheetGap + column * (cellW + kSheetGap), kSheetGap + row * (cellH + kSheetGap));
    }
    const std::filesystem::path sheetFile = outDir_ / "contact-sheet.png";
    if (!Save(sheet, sheetFile)) {
        out << "cannot write " << sheetFile.string() << "\n";
        return 1;
    }
    out << fmt::format("{} pictures and {} ({} x {})\n", cells.size(), sheetFile.string(), columns, rows);
    return problems == 0 ? 0 : 1;
}

}  // namespace tools
