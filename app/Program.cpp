#include "app/Program.h"

#include <csignal>
#include <optional>
#include <ostream>

#include <CLI/CLI.hpp>

#include "app/AppServices.h"
#include "app/GameScenes.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/Screenshot.h"
#include "engine/backend/sdl/SdlWindowRun.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/io/Paths.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlatformLog.h"
#include "engine/render/Canvas.h"
#include "sdk/core/logging/LogManager.h"
#include "sdk/core/runtime/SystemReachability.h"
#include "sdk/localization/LocalizationUtility.h"
#include "tools/i18n/I18nCommand.h"
#include "tools/levels/LevelsCommand.h"
#include "tools/prefs/PrefsCommand.h"
#include "tools/solver/Autoplayer.h"
#include "tools/store/StoreCommand.h"

namespace app {
namespace {

struct Options {
    bool headless = false;
    std::string screenshot;
    std::string dataDir;
    std::string assetsDir;
    int64_t frames = 0;
    std::string presses;
    int autoplay = 0;
    bool verbose = false;
    bool offline = false;
    bool online = false;
};

void OnSignal(int) { engine::Application::Get().RequestQuit(); }

// One second of play: the first level has loaded and settled.
constexpr int64_t kScreenshotFrames = 60;

int SaveScreenshot(const engine::World& world, const std::string& file, std::ostream& err) {
    const engine::Vec2 screen = engine::Canvas::ScreenSize(world);
    auto shot = engine::Screenshot::Capture(world, static_cast<int>(screen.x), static_cast<int>(screen.y));
    if (!shot || !shot->SavePng(file)) {
        err << "wrapling: --screenshot: cannot write " << file << " (see the log)\n";
        return 1;
    }
    return 0;
}

int Play(const Options& options, const engine::Paths& paths, std::ostream& out, std::ostream& err) {
    std::vector<engine::ScriptedInput::KeyPress> presses;
    try {
        presses = engine::ScriptedInput::ParsePresses(options.presses);
    } catch (const std::invalid_argument& e) {
        err << "wrapling: --press: " << e.what() << "\n";
        return 2;
    }
    // The console shows what a player should see; the log file in the data folder keeps everything.
    engine::PlatformLog::SetConsoleSeverity(options.verbose ? engine::LogSeverity::Debug : engine::LogSeverity::Warning);
    engine::PlatformLog::OpenFile(paths.persistentData / "wrapling.log");

    engine::PlayerPrefs prefs = [&] {
        try {
            return engine::PlayerPrefs::Open(paths.persistentData / engine::PlayerPrefs::kFileName);
        } catch (const std::exception& e) {
            engine::LogError("Prefs", std::string(e.what()) + "; progress will not be kept");
            return engine::PlayerPrefs::InMemory();
        }
    }();
    engine::Resources resources(paths.packagedAssets);
    BrenmoorGames::Utilities::LogManager::LoadConfig(resources);
    using BrenmoorGames::Toolkin::NetworkReachability;
    using BrenmoorGames::Toolkin::SystemReachability;
    if (options.offline) SystemReachability::SetOverride(NetworkReachability::NotReachable);
    if (options.online) SystemReachability::SetOverride(NetworkReachability::ReachableViaLocalAreaNetwork);

    engine::World world({&prefs, &resources});
    BrenmoorGames::Localization::LocalizationUtility::SetFolders(paths.streamingAssets(), paths.persistentData);
    AppServices services(prefs);
    RegisterGameScenes(world);
    services.BeforeFirstSceneLoad();
    if (!world.LoadScene("Loading")) return 1;
    services.AfterFirstSceneLoad();

    // A screenshot is always drawn off-screen, so it needs no display.
    const bool windowed = !options.headless && options.screenshot.empty() && engine::SdlWindowRun::DisplayAvailable();
    if (!options.headless && !windowed && options.screenshot.empty())
        engine::LogInfo("", "no display ($DISPLAY or $WAYLAND_DISPLAY); running headless");
    engine::ScriptedInput script;
    for (const auto& press : presses) script.PressKey(press.key, press.frame);

    if (options.autoplay > 0) {
        int code = tools::RunAutoplay(world, options.autoplay, out);
        world.SendApplicationQuit();
        return code;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    auto feed = [&](int64_t frame) { script.Feed(world.input, static_cast<int>(frame)); };
    std::optional<int64_t> frames;
    if (options.frames > 0) frames = options.frames;
    else if (!options.screenshot.empty()) frames = kScreenshotFrames;
    bool ranInWindow = false;
    if (windowed) {
        engine::SdlWindowRun window;
        window.frames = frames;
        window.beforeFrame = feed;
        ranInWindow = window.Run(world).has_value();
        if (!ranInWindow) engine::LogInfo("", "no window could be opened; running headless");
    }
    int code = 0;
    if (!ranInWindow) {
        engine::HeadlessRun run;
        run.frames = frames;
        run.beforeFrame = feed;
        run.Run(world);
        if (!options.screenshot.empty()) code = SaveScreenshot(world, options.screenshot, err);
    }
    world.SendApplicationQuit();
    return code;
}

}  // namespace

int RunProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CLI::App cli{"Wrapling: steer a stretchy creature, wrap its rope around obstacles and bring every item home.",
                 "wrapling"};
    cli.footer(
        "Examples:\n"
        "  wrapling --headless --frames 120                play two seconds without a window\n"
        "  wrapling --headless --screenshot level.png      draw the first level to a PNG\n"
        "  wrapling --headless --frames 200 --press N@30   skip to the next level at frame 30\n"
        "  wrapling prefs list                             show the stored progress\n"
        "  wrapling prefs set LevelID int:5                jump to template 5\n"
        "  wrapling store show hoardly                     decrypt and print one encrypted store\n"
        "  wrapling levels check                           check every packaged level order");
    Options options;
    cli.add_flag("--headless", options.headless,
                 "Run without a window (fixed 60 frames per game second); the default when there is no display");
    cli.add_option("--screenshot", options.screenshot,
                   "Without a window: write the frame after --frames N (default 60) to this PNG file");
    cli.add_option("--data-dir", options.dataDir, "Folder of the player's data (default: the XDG data home)");
    cli.add_option("--assets", options.assetsDir, "Folder of the packaged resources")->check(CLI::ExistingDirectory);
    cli.add_option("--frames", options.frames, "Stop after N frames")
        ->check(CLI::Validator([](std::string& text) { return text.find_first_not_of("0123456789") == std::string::npos && text.find_first_not_of('0') != std::string::npos ? std::string() : "must be a whole number above 0"; }, "N"));
    cli.add_option("--press", options.presses, "Scripted key downs, e.g. N@30,W@90 (KEY@FRAME, comma-separated)");
    cli.add_flag("--verbose", options.verbose, "Show every log line on the console (otherwise warnings and errors only)");
    cli.add_option("--autoplay", options.autoplay,
                   "Let the solver play N levels from the stored progress, one line per level")
        ->check(CLI::PositiveNumber);
    auto* offline = cli.add_flag("--offline", options.offline, "Act as if the device had no network connection");
    cli.add_flag("--online", options.online, "Act as if the device were connected, whatever the system says")
        ->excludes(offline);

    // Testers write the folder options before or after the subcommand.
    std::vector<std::string> prefsArgs, storeArgs, levelsArgs, i18nArgs;
    auto* prefsCmd = cli.add_subcommand("prefs", "Look into or change the preferences store: list | get KEY | set KEY "
                                                 "TYPE:VALUE | delete KEY (TYPE is int, float or str)");
    prefsCmd->add_option("action", prefsArgs, "list | get KEY | set KEY TYPE:VALUE | delete KEY")->required();
    prefsCmd->add_option("--data-dir", options.dataDir, "Folder of the player's data");
    auto* storeCmd = cli.add_subcommand("store", "Look into or change the encrypted stores: list | show ID | set ID KEY "
                                                 "TYPE:VALUE (TYPE is int, long, float, double, bool or str)");
    storeCmd->add_option("action", storeArgs, "list | show ID | set ID KEY TYPE:VALUE")->required();
    storeCmd->add_option("--data-dir", options.dataDir, "Folder of the player's data");
    auto* levelsCmd = cli.add_subcommand(
        "levels", "Level tools: check (every level order's ids have sound templates) | validate [ID...] (the solver "
                  "plays every template) | trace ID (what the solver sees and decides)");
    levelsCmd->add_option("action", levelsArgs, "check | validate [ID...] | trace ID")->required();
    levelsCmd->add_option("--assets", options.assetsDir, "Folder of the packaged resources")
        ->check(CLI::ExistingDirectory);
    auto* i18nCmd = cli.add_subcommand("i18n", "Translation tools: import SHEET.tsv[,MORE.tsv] OUT.json");
    i18nCmd->add_option("action", i18nArgs, "import SHEET.tsv OUT.json")->required();
    cli.require_subcommand(0, 1);

    try {
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        cli.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        out << cli.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        err << "wrapling: " << e.what() << " (see wrapling --help)\n";
        return 2;
    }

    engine::Paths paths = engine::Paths::Defaults();
    if (!options.dataDir.empty()) paths.persistentData = options.dataDir;
    if (!options.assetsDir.empty()) paths.packagedAssets = options.assetsDir;

    if (prefsCmd->parsed()) return tools::RunPrefsCommand(prefsArgs, paths.persistentData, out, err);
    if (storeCmd->parsed()) return tools::RunStoreCommand(storeArgs, paths.persistentData, out, err);
    if (i18nCmd->parsed()) return tools::RunI18nCommand(i18nArgs, out, err);
    if (levelsCmd->parsed()) return tools::RunLevelsCommand(levelsArgs, paths.packagedAssets, out, err);
    return Play(options, paths, out, err);
}

}  // namespace app
