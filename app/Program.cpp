#include "app/Program.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>

#include <CLI/CLI.hpp>

#include "app/AdViewShowcase.h"
#include "app/AppInitialize.h"
#include "app/AppServices.h"
#include "app/ConfigCheck.h"
#include "app/EventsTool.h"
#include "app/GameScenes.h"
#include "app/NotificationsTool.h"
#include "app/RemoteTool.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/media/VideoPlayer.h"
#include "engine/backend/sdl/Screenshot.h"
#include "engine/backend/sdl/SdlWindowRun.h"
#include "engine/backend/sdl/TtfFonts.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/io/DataFolderLock.h"
#include "engine/io/Paths.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/net/EndpointOverride.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlatformLog.h"
#include "engine/render/Canvas.h"
#include "engine/time/WallClock.h"
#include "game/level/Level.h"
#include "sdk/core/debugpanel/DebugPanel.h"
#include "sdk/core/foundation/SingletonReset.h"
#include "sdk/core/debugpanel/imgui/DebugPanelWindow.h"
#include "sdk/crosspromo/HeraldaUtility.h"
#include "sdk/core/logging/LogManager.h"
#include "tools/ads/AdStates.h"
#include "sdk/core/runtime/SystemReachability.h"
#include "sdk/localization/LocalizationUtility.h"
#include "sdk/notifications/outside/DeviceTime.h"
#include "sdk/rating/Ratova.h"
#include "tools/debug/DebugCommand.h"
#include "tools/i18n/I18nCommand.h"
#include "tools/levels/LevelsCommand.h"
#include "tools/prefs/PrefsCommand.h"
#include "tools/sandbox/SandboxCommand.h"
#include "tools/solver/Autoplayer.h"
#include "tools/solver/HintPlanner.h"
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
    std::string sandbox;
    std::string outsideOverlay;
    std::optional<uint64_t> seed;
    bool bootTrace = false;
    bool debugDump = false;
    bool askRating = false;
    bool showAdViews = false;
    std::string now;
    std::optional<int> fromNotification;
    std::string openUrl;  // the deep link that starts the game
    bool adStates = false;  // `wrapling ads`: print each ad format's state at the end
};

void OnSignal(int) { engine::Application::Get().RequestQuit(); }

// One second of play: the first level has loaded and settled.
constexpr int64_t kScreenshotFrames = 60;
// About 19 days of play at 60 frames per second: far beyond any scripted run, and it keeps
// frame numbers (and the frame after a press) well inside an int.
constexpr int64_t kMaxFrames = 100'000'000;
constexpr int64_t kDefaultAdsFrames = 600;  // ten seconds: long enough for the first fills
constexpr int kMaxAutoplayLevels = 10'000;
// The log and its one older copy stay within two megabytes of the data folder.
constexpr std::uintmax_t kLogFileLimit = 1024 * 1024;
// The years --now may name.
constexpr int kEarliestYear = 1970;
constexpr int kLatestYear = 2200;
// The keys the game reads: the level flow's debug keys and the level's complete and fail;
// then the test ad's back key and tap.
constexpr engine::Key kGameKeys[] = {engine::Key::N, engine::Key::B, engine::Key::R, engine::Key::S,
                                     engine::Key::H, engine::Key::W, engine::Key::F, engine::Key::X,
                                     engine::Key::C};

// A whole number from 1 to `max`, said in words when it is not.
CLI::Validator WholeNumberUpTo(int64_t max, const std::string& what) {
    const std::string rule = "must be a whole number from 1 to " + std::to_string(max) + " (" + what + ")";
    return CLI::Validator(
        [max, rule](std::string& text) {
            const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
            const std::size_t first = text.find_first_not_of('0');
            if (!digits || first == std::string::npos) return rule;
            const std::string number = text.substr(first);
            const std::string limit = std::to_string(max);
            const bool tooBig = number.size() > limit.size() || (number.size() == limit.size() && number > limit);
            return tooBig ? rule : std::string();
        },
        "N");
}

// Screenshots are PNG data; another extension would name the file falsely.
std::string CheckPngName(std::string& file) {
    std::filesystem::path path(file);
    std::string extension = path.extension().string();
    std::ranges::transform(extension, extension.begin(), [](unsigned char c) { return std::tolower(c); });
    return extension == ".png" ? std::string() : "only PNG files can be written: name it FILE.png";
}

struct OpenedPrefs {
    engine::PlayerPrefs prefs;
    bool keepsProgress;
};

// A data folder that cannot be written still lets the game play (and reads what is stored
// there); the player is told once that progress will not be kept.
OpenedPrefs OpenPrefs(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / engine::PlayerPrefs::kFileName;
    std::string why;
    try {
        return {engine::PlayerPrefs::Open(file), true};
    } catch (const std::exception& e) {
        why = e.what();
    }
    std::optional<engine::PlayerPrefs> readOnly;
    std::error_code ignored;
    if (std::filesystem::exists(file, ignored)) try {
            readOnly = engine::PlayerPrefs::OpenReadOnly(file);
        } catch (const std::exception& e) {
            why += "; " + std::string(e.what());
        }
    engine::LogWarning("Prefs", "the data folder " + folder.string() + " cannot be written; progress will not be kept (" +
                                    why + ")");
    return {readOnly ? std::move(*readOnly) : engine::PlayerPrefs::InMemory(), false};
}

int SaveScreenshot(const engine::World& world, const std::string& file, std::ostream& err) {
    const engine::Vec2 screen = engine::Canvas::ScreenSize(world);
    auto shot = engine::Screenshot::Capture(world, static_cast<int>(screen.x), static_cast<int>(screen.y));
    if (!shot || !shot->SavePng(file)) {
        err << "wrapling: --screenshot: cannot write " << file << " (see the log)\n";
        return 1;
    }
    return 0;
}

void PrintBootTrace(std::ostream& out) {
    if (!AppInitialize::IsActive()) {
        out << "no boot chain ran (the first scene has no AppInitialize)\n";
        return;
    }
    AppInitialize::Instance().bootTrace.Print(out);
}

// `sender` set: a headless run that ends once it has sent its event.
int Play(const Options& options, const engine::Paths& paths, std::ostream& out, std::ostream& err,
         EventSender* sender = nullptr) {
    // First of all, so a stop at any moment (autoplay included) ends the run cleanly: saved,
    // the databases closed and their write-ahead logs folded in.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // A screenshot is always drawn off-screen, so it needs no display.
    const bool windowed = !options.headless && options.screenshot.empty() && engine::SdlWindowRun::DisplayAvailable();
    // Headless, every date the game and the SDK read moves with the frames, from the start time on.
    if (!windowed) engine::WallClock::DriveByFrames();
    std::vector<engine::ScriptedInput::KeyPress> presses;
    try {
        const int64_t lastFrame = options.frames > 0 ? options.frames : kMaxFrames;
        presses = engine::ScriptedInput::ParsePresses(options.presses, kGameKeys, static_cast<int>(lastFrame));
    } catch (const std::invalid_argument& e) {
        err << "wrapling: --press: " << e.what() << "\n";
        return 2;
    }
    // Two games on one folder would each overwrite the other's progress with their own.
    std::string lockError;
    std::optional<engine::DataFolderLock> lock = engine::DataFolderLock::Acquire(
        paths.persistentData, paths.persistentData / engine::PlayerPrefs::kFileName, lockError);
    if (!lock) {
        err << "wrapling: " << lockError << "\n";
        return 1;
    }
    // The console shows what a player should see; the log file in the data folder keeps everything.
    engine::PlatformLog::SetConsoleSeverity(options.verbose ? engine::LogSeverity::Debug : engine::LogSeverity::Warning);
    OpenedPrefs opened = OpenPrefs(paths.persistentData);
    engine::PlayerPrefs& prefs = opened.prefs;
    if (opened.keepsProgress) engine::PlatformLog::OpenFile(paths.persistentData / "wrapling.log", kLogFileLimit);
    engine::Resources resources(paths.packagedAssets);
    engine::TtfFonts::InstallTextMeasure();  // labels fit their rects with the fonts they are drawn in
    BrenmoorGames::Utilities::LogManager::LoadConfig(resources);
    using BrenmoorGames::Toolkin::NetworkReachability;
    using BrenmoorGames::Toolkin::SystemReachability;
    if (options.offline) SystemReachability::SetOverride(NetworkReachability::NotReachable);
    if (options.online) SystemReachability::SetOverride(NetworkReachability::ReachableViaLocalAreaNetwork);

    engine::World world({&prefs, &resources});
    BrenmoorGames::Localization::LocalizationUtility::SetFolders(paths.streamingAssets(), paths.persistentData);
    BrenmoorGames::HeraldaModule::HeraldaUtility::SetFolders(
        paths.streamingAssets(), opened.keepsProgress ? paths.persistentData : std::filesystem::path{});
    // Last made, first gone: the SDK's singletons, services and facades belong to this run
    // and go while the services and the world they use still stand.
    struct ReleaseSdkAtEnd {
        ~ReleaseSdkAtEnd() { BrenmoorGames::Toolkin::SingletonReset::ResetAll(); }
    };
    std::optional<AppServices> services;
    std::optional<ReleaseSdkAtEnd> releaseSdk;
    try {
        const auto seed = options.seed ? outside::OutsideSeed(*options.seed) : outside::OutsideSeed::Random();
        outside::OutsideProfiles profiles(resources, options.outsideOverlay, seed, outside::OutsideClock::Driven());
        profiles.SetDataFolder(opened.keepsProgress ? paths.persistentData : std::filesystem::path{});
        services.emplace(prefs, profiles);
        releaseSdk.emplace();
    } catch (const outside::ProfileError& e) {
        err << "wrapling: outside SDK profile: " << e.what() << "\n";
        return options.outsideOverlay.empty() ? 1 : 2;
    }
    if (options.fromNotification && !services->OpenFromNotification(*options.fromNotification)) {
        err << "wrapling: --from-notification: no notification " << *options.fromNotification
            << " is scheduled or delivered (wrapling notifications list shows them)\n";
        return 2;
    }
    if (!options.headless && !windowed && options.screenshot.empty())
        engine::LogInfo("", "no display ($DISPLAY or $WAYLAND_DISPLAY); running headless");
    // Only a player at a window can answer the outside SDKs' own dialogs.
    if (windowed && options.autoplay <= 0) services->ShowOutsideDialogsIn(&world);
    RegisterGameScenes(world);
    static tools::HintPlanner hints;  // stateless; hints plan from the board as it stands
    game::Level::UseHintPlanner(&hints);
    services->BeforeFirstSceneLoad();
    // Without its first scene the game would show a blank window for ever.
    const engine::Scene* loading = world.LoadScene("Loading");
    if (!loading || loading->rootObjects().empty()) {
        err << "wrapling: cannot load the first scene from " << paths.packagedAssets.string()
            << " (no \"Scenes/Loading\"; is --assets the packaged resources folder?)\n";
        world.SendApplicationQuit();  // the launch ends as any other, its singletons shut down
        return 1;
    }
    services->AfterFirstSceneLoad();

    engine::ScriptedInput script;
    for (const auto& press : presses) script.PressKey(press.key, press.frame);
    // Testers' way to the rating prompt without playing up to the level that asks.
    if (options.askRating)
        world.AddFrameHook(engine::FramePhase::BeforeUpdate, &options, [asked = std::make_shared<bool>(false)] {
            if (*asked || !AppInitialize::Instance().bootTrace.playable()) return;
            *asked = true;
            BrenmoorGames::RatovaModule::Ratova::RequestJudgement(
                [] { engine::LogInfo("", "the rating request is over"); });
        });

    if (options.showAdViews) ShowAdViewsWhenReady(world);

    if (options.autoplay > 0) {
        int code = tools::RunAutoplay(world, options.autoplay, out);
        world.SendApplicationQuit();
        // Levels that were played but not kept are no success.
        if (const int failed = prefs.failedSaveCount(); failed > 0) {
            err << "wrapling: --autoplay: " << failed << (failed == 1 ? " save" : " saves")
                << " of the progress failed (see the log)\n";
            code = 1;
        }
        return code;
    }
    auto feed = [&](int64_t frame) {
        script.Feed(world.input, static_cast<int>(frame));
        if (sender && sender->Step(*services, out, err))
            engine::Application::Get().RequestQuit();
    };
    std::optional<int64_t> frames;
    if (options.frames > 0) frames = options.frames;
    else if (!options.screenshot.empty()) frames = kScreenshotFrames;
    bool ranInWindow = false;
    auto& debugPanel = BrenmoorGames::Toolkin::DebugPanel::Instance();
    if (windowed) {
        BrenmoorGames::Toolkin::DebugPanelWindow debugPanelWindow(debugPanel);
        engine::SdlWindowRun window;
        window.frames = frames;
        window.beforeFrame = feed;
        window.overlay = &debugPanelWindow;
        ranInWindow = window.Run(world).has_value();
        if (!ranInWindow) {
            engine::LogInfo("", "no window could be opened; running headless");
            engine::WallClock::DriveByFrames();
            services->ShowOutsideDialogsIn(nullptr);
        }
    }
    int code = 0;
    if (!ranInWindow) {
        debugPanel.SetInitialized(true);  // headless the model works without being drawn
        engine::HeadlessRun run;
        engine::VideoPlayer::waitForFrames = true;  // the fixed step replays, videos included
        run.frames = frames;
        run.beforeFrame = feed;
        run.Run(world);
        if (!options.screenshot.empty()) code = SaveScreenshot(world, options.screenshot, err);
    }
    if (options.bootTrace) PrintBootTrace(out);
    if (options.debugDump) tools::PrintDebugPanel(debugPanel, out);
    if (options.adStates) tools::PrintAdStates(out);
    world.SendApplicationQuit();
    if (sender && code == 0) code = sender->exitCode();
    return code;
}

int RunEvents(const std::vector<std::string>& args, const tools::EventsListOptions& listOptions,
              const std::string& since, Options options, const engine::Paths& paths, std::ostream& out,
              std::ostream& err) {
    if (args.empty()) {
        tools::EventsListOptions list = listOptions;
        if (!since.empty()) {
            std::string problem;
            list.filter.since = tools::EventFilter::ParseSince(since, outside::EventLog::Now(), problem);
            if (!list.filter.since) {
                err << "wrapling events: " << problem << "\n";
                return 2;
            }
        }
        if (list.follow) {
            std::signal(SIGINT, OnSignal);
            std::signal(SIGTERM, OnSignal);
            list.keepFollowing = [] { return !engine::Application::Get().quitRequested(); };
        }
        return RunEventsList(paths.persistentData, list, out, err);
    }
    if (args.front() != "send") {
        err << "wrapling events: \"" << args.front() << "\" is not an action: give none to list, or send NAME [KEY=VALUE...]\n";
        return 2;
    }
    std::optional<EventSender> sender;
    try {
        sender.emplace(tools::SendArguments::Parse({args.begin() + 1, args.end()}));
    } catch (const std::invalid_argument& e) {
        err << "wrapling events: " << e.what() << "\n";
        return 2;
    }
    options.headless = true;
    return Play(options, paths, out, err, &*sender);
}

}  // namespace

int RunProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // What a run sets for the whole process goes with it, so that another run (or a test) in
    // the same process starts as a fresh launch would.
    struct ProcessSettingsOfThisRun {
        ~ProcessSettingsOfThisRun() {
            engine::WallClock::Reset();
            engine::EndpointOverride::ClearSandbox();
            BrenmoorGames::Toolkin::SystemReachability::SetOverride(std::nullopt);
            engine::Application::Get().ClearQuitRequest();
            BrenmoorGames::Utilities::LogManager::Loggers().Configure(std::nullopt);  // the assets' logger levels
        }
    } settingsOfThisRun;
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
        "  wrapling levels check                           check every packaged level order\n"
        "  wrapling config check                           check the packaged configuration before a release\n"
        "  wrapling remote list                            every remote setting: default, cached and remote value\n"
        "  wrapling events --rejected                      the analytics events the substitutes refused, and why\n"
        "  wrapling events send LevelEvent LevelID=3       send one event through every analytics service\n"
        "  wrapling sandbox serve --port 8080              answer the game's HTTP endpoints from assets/Sandbox/\n"
        "  wrapling notifications list                     the scheduled notifications with their fire times\n"
        "  wrapling --now \"2027-01-05 21:30\"               play as if it were that local time\n"
        "  wrapling --open-url wrapling://promo/42         start as if that deep link had opened the game\n"
        "  wrapling ads --frames 600                       play ten seconds headless, then each ad format's state\n"
        "  wrapling debug dump --frames 600                what the testers' debug panel shows after ten seconds");
    Options options;
    cli.add_flag("--headless", options.headless,
                 "Run without a window (fixed 60 frames per game second); the default when there is no display");
    cli.add_option("--screenshot", options.screenshot,
                   "Without a window: write the frame after --frames N (default 60) to this PNG file")
        ->check(CLI::Validator(CheckPngName, "FILE.png"));
    cli.add_option("--data-dir", options.dataDir, "Folder of the player's data (default: the XDG data home)");
    cli.add_option("--assets", options.assetsDir, "Folder of the packaged resources")->check(CLI::ExistingDirectory);
    cli.add_option("--frames", options.frames, "Stop after N frames (at most " + std::to_string(kMaxFrames) + ")")
        ->check(WholeNumberUpTo(kMaxFrames, "frames to play"));
    cli.add_option("--press", options.presses,
                   "Scripted key downs, e.g. N@30,W@90 (KEY@FRAME, comma-separated; keys N, B, R, S, H, W, F; X closes a test "
                   "ad at once, C taps it)");
    cli.add_flag("--verbose", options.verbose, "Show every log line on the console (otherwise warnings and errors only)");
    cli.add_option("--autoplay", options.autoplay,
                   "Let the solver play N levels from the stored progress, one line per level")
        ->check(WholeNumberUpTo(kMaxAutoplayLevels, "levels to play"));
    auto* offline = cli.add_flag("--offline", options.offline, "Act as if the device had no network connection");
    cli.add_flag("--online", options.online, "Act as if the device were connected, whatever the system says")
        ->excludes(offline);
    cli.add_flag("--boot-trace", options.bootTrace,
                 "At the end of the run, print when each boot step began and ended, and when the game became playable");
    cli.add_flag("--show-ad-views", options.showAdViews,
                 "Testers: show the banner and the MREC as soon as the ad module is ready");
    cli.add_flag("--ask-rating", options.askRating,
                 "Once the game is playable, request a rating as the level flow does (to try the rating prompt and review sheet)");
    cli.add_option("--sandbox", options.sandbox,
                   "Send every HTTP endpoint to this sandbox server instead (e.g. http://127.0.0.1:8080)");
    cli.add_option("--outside", options.outsideOverlay,
                   "JSON file whose members (SDK names) change the outside SDK substitutes' profiles for this run")
        ->check(CLI::ExistingFile);
    cli.add_option("--seed", options.seed, "Seed of all the outside SDK substitutes' randomness, to replay a run");
    cli.add_option("--now", options.now,
                   "The device's local time at start, \"YYYY-MM-DD HH:MM\"; it runs on from there (notifications and "
                   "their delivery window read it)");
    cli.add_option("--from-notification", options.fromNotification,
                   "Start as if the player had tapped the scheduled notification ID (see notifications list)");
    cli.add_option("--open-url", options.openUrl,
                   "Start as if the deep link URL had opened the game (e.g. wrapling://promo/42): the attribution SDK is "
                   "told of it");

    // Testers write the folder options before or after the subcommand.
    std::vector<std::string> prefsArgs, storeArgs, levelsArgs, i18nArgs, remoteArgs;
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
                  "plays every template) | trace ID (what the solver sees and decides) | preview [ID...] --out DIR (a "
                  "picture of each template with the solver's route, and a contact sheet)");
    levelsCmd->add_option("action", levelsArgs, "check | validate [ID...] | trace ID | preview [ID...]")->required();
    std::filesystem::path previewOut;
    levelsCmd->add_option("--out", previewOut, "Folder for the preview pictures");
    levelsCmd->add_option("--assets", options.assetsDir, "Folder of the packaged resources")
        ->check(CLI::ExistingDirectory);
    auto* remoteCmd = cli.add_subcommand(
        "remote", "Remote settings: list (every bound key with its provider, default, cached and active remote value) "
                  "| fetch (one fetch against the configured template, printing what changed)");
    remoteCmd->add_option("action", remoteArgs, "list | fetch")->required();
    remoteCmd->add_option("--data-dir", options.dataDir, "Folder of the player's data");
    remoteCmd->add_option("--assets", options.assetsDir, "Folder of the packaged resources")
        ->check(CLI::ExistingDirectory);
    remoteCmd->add_option("--sandbox", options.sandbox, "Fetch from this sandbox server (e.g. http://127.0.0.1:8080)");
    std::vector<std::string> eventsArgs;
    tools::EventsListOptions eventsList;
    std::string eventsSince;
    auto* eventsCmd = cli.add_subcommand(
        "events", "The local event log: every analytics event the substitutes accepted or rejected (with the reason); "
                  "or send NAME [KEY=VALUE...] to play headless until analytics is ready, send one custom event to "
                  "every analytics service and show what became of it (a VALUE that reads as a whole or decimal "
                  "number is sent as one, anything else as text)");
    eventsCmd->add_option("action", eventsArgs, "nothing to list, or send NAME [KEY=VALUE...]");
    eventsCmd->add_option("--data-dir", options.dataDir, "Folder of the player's data");
    eventsCmd->add_option("--assets", options.assetsDir, "Folder of the packaged resources (send)")
        ->check(CLI::ExistingDirectory);
    eventsCmd->add_option("--seed", options.seed, "Seed of the outside SDK substitutes (send)");
    eventsCmd->add_option("--outside", options.outsideOverlay, "JSON file changing the substitutes' profiles (send)")
        ->check(CLI::ExistingFile);
    eventsCmd->add_option("--service", eventsList.filter.service, "Only this service's events (Firebase, Adjust)");
    eventsCmd->add_option("--name", eventsList.filter.name, "Only events of this name (an Adjust event is named by its token)");
    eventsCmd->add_option("--since", eventsSince, "Only events since a UTC time (2026-12-24T02:30:00Z) or an age (90s, 15m, 2h, 1d)");
    eventsCmd->add_flag("--rejected", eventsList.filter.rejectedOnly, "Only rejected events");
    eventsCmd->add_flag("--json", eventsList.json, "One JSON object per line instead of a table");
    eventsCmd->add_flag("--follow", eventsList.follow, "Keep printing new events as they arrive, until interrupted");
    auto* adsCmd = cli.add_subcommand("ads", "Play headless for N frames (default 600), then print each ad format's "
                                             "state: enabled, loaded, loading, showing, cap, retry attempt");
    adsCmd->add_option("--frames", options.frames, "Frames to play before printing")
        ->check(WholeNumberUpTo(kMaxFrames, "frames to play"));
    adsCmd->add_option("--data-dir", options.dataDir, "Folder of the player's data");
    auto* i18nCmd = cli.add_subcommand("i18n", "Translation tools: import SHEET.tsv[,MORE.tsv] OUT.json");
    i18nCmd->add_option("action", i18nArgs, "import SHEET.tsv OUT.json")->required();
    NotificationsToolOptions notificationOptions;
    auto* notificationsCmd = AddNotificationsCommand(cli, notificationOptions, options.dataDir, options.now);
    tools::SandboxOptions sandboxOptions;
    auto* sandboxCmd = tools::AddSandboxCommand(cli, sandboxOptions);
    tools::DebugOptions debugOptions;
    auto* debugCmd = tools::AddDebugCommand(cli, debugOptions, options.dataDir);
    std::string configAction;
    auto* configCmd = AddConfigCommand(cli, configAction, options.assetsDir);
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

    if (options.sandbox.empty()) {
        engine::EndpointOverride::ClearSandbox();
    } else if (!engine::EndpointOverride::SetSandbox(options.sandbox)) {
        err << "wrapling: --sandbox: " << options.sandbox << " is not an http or https address without a query\n";
        return 2;
    }

    using BrenmoorGames::NotaraModule::DeviceTime;
    DeviceTime::Reset();
    if (!options.now.empty()) {
        // Fire times are counted in seconds from 1970; far from today they stop meaning anything,
        // and past 2262 they no longer fit the clock: the year is checked before the time is made.
        int year = 0;
        const char* text = options.now.data();
        const auto [yearEnd, yearError] = std::from_chars(text, text + options.now.size(), year);
        const bool hasYear = yearError == std::errc() && yearEnd == text + 4;
        auto now = hasYear && year >= kEarliestYear && year <= kLatestYear
                       ? BrenmoorGames::NotaraModule::ParseLocalDateTime(options.now)
                       : std::nullopt;
        if (!now && !hasYear) {
            err << "wrapling: --now: \"" << options.now << "\" is not a local time \"YYYY-MM-DD HH:MM\"\n";
            return 2;
        }
        if (year < kEarliestYear || year > kLatestYear) {
            err << "wrapling: --now: " << options.now << " is not between " << kEarliestYear << " and " << kLatestYear
                << "\n";
            return 2;
        }
        if (!now) {
            err << "wrapling: --now: \"" << options.now << "\" is not a local time \"YYYY-MM-DD HH:MM\"\n";
            return 2;
        }
        DeviceTime::SetNow(*now);
    }

    engine::Application::Get().SetLaunchURL("");
    if (!options.openUrl.empty()) {
        if (!engine::Application::IsDeepLink(options.openUrl)) {
            err << "wrapling: --open-url: \"" << options.openUrl
                << "\" is not a link \"scheme:...\" (e.g. wrapling://promo/42) without blanks\n";
            return 2;
        }
        engine::Application::Get().SetLaunchURL(options.openUrl);
    }

    engine::Paths paths = engine::Paths::Defaults();
    // Records in the data folder keep full paths: they must stay valid from any working folder.
    if (!options.dataDir.empty()) {
        std::error_code ignored;
        paths.persistentData = std::filesystem::absolute(options.dataDir, ignored).lexically_normal();
        if (paths.persistentData.empty()) paths.persistentData = options.dataDir;
    }
    if (!options.assetsDir.empty()) paths.packagedAssets = options.assetsDir;

    if (prefsCmd->parsed()) return tools::RunPrefsCommand(prefsArgs, paths.persistentData, out, err);
    if (storeCmd->parsed()) return tools::RunStoreCommand(storeArgs, paths.persistentData, out, err);
    if (i18nCmd->parsed()) return tools::RunI18nCommand(i18nArgs, out, err);
    if (remoteCmd->parsed())
        return RunRemoteTool(remoteArgs, {paths.persistentData, paths.packagedAssets, options.outsideOverlay, options.seed},
                             out, err);
    if (eventsCmd->parsed()) return RunEvents(eventsArgs, eventsList, eventsSince, options, paths, out, err);
    if (notificationsCmd->parsed()) {
        notificationOptions.dataDir = paths.persistentData;
        notificationOptions.assetsDir = paths.packagedAssets;
        notificationOptions.outsideOverlay = options.outsideOverlay;
        notificationOptions.seed = options.seed;
        return RunNotificationsTool(notificationOptions, out, err);
    }
    if (sandboxCmd->parsed()) return tools::RunSandboxCommand(sandboxOptions, paths.packagedAssets, out, err);
    if (adsCmd->parsed()) {
        options.headless = true;
        options.adStates = true;
        if (options.frames == 0) options.frames = kDefaultAdsFrames;
    }
    if (configCmd->parsed()) return RunConfigCommand(configAction, paths.packagedAssets, out, err);
    if (levelsCmd->parsed()) return tools::RunLevelsCommand(levelsArgs, paths.packagedAssets, out, err, previewOut);
    if (debugCmd->parsed()) {
        options.headless = true;
        options.frames = debugOptions.frames;
        options.debugDump = true;
    }
    return Play(options, paths, out, err);
}

}  // namespace app
