#include "app/Play.h"

#include <csignal>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/AdViewShowcase.h"
#include "app/AppInitialize.h"
#include "app/AppServices.h"
#include "app/EventsTool.h"
#include "app/GameScenes.h"
#include "app/PlayOptions.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/Screenshot.h"
#include "engine/backend/sdl/SdlWindowRun.h"
#include "engine/backend/sdl/TtfFonts.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/io/DataFolderLock.h"
#include "engine/io/Paths.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/media/VideoPlayer.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlatformLog.h"
#include "engine/render/Canvas.h"
#include "engine/time/WallClock.h"
#include "game/level/Level.h"
#include "sdk/core/debugpanel/DebugPanel.h"
#include "sdk/core/debugpanel/imgui/DebugPanelWindow.h"
#include "sdk/core/foundation/SingletonReset.h"
#include "sdk/core/logging/LogManager.h"
#include "sdk/core/runtime/SystemReachability.h"
#include "sdk/crosspromo/HeraldaUtility.h"
#include "sdk/localization/LocalizationUtility.h"
#include "sdk/rating/Ratova.h"
#include "tools/ads/AdStates.h"
#include "tools/debug/DebugCommand.h"
#include "tools/solver/Autoplayer.h"
#include "tools/solver/HintPlanner.h"

namespace app {
namespace {

void OnStopSignal(int) { engine::Application::Get().RequestQuit(); }

// One second of play: the first level has loaded and settled.
constexpr int64_t kScreenshotFrames = 60;
// The log and its one older copy stay within two megabytes of the data folder.
constexpr std::uintmax_t kLogFileLimit = 1024 * 1024;
// The keys the game reads: the level flow's debug keys and the level's complete and fail;
// then the test ad's back key and tap.
constexpr engine::Key kGameKeys[] = {engine::Key::N, engine::Key::B, engine::Key::R, engine::Key::S,
                                     engine::Key::H, engine::Key::W, engine::Key::F, engine::Key::X,
                                     engine::Key::C};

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

// Last made, first gone: the SDK's singletons, services and facades belong to this run
// and go while the services and the world they use still stand.
struct ReleaseSdkAtEnd {
    ~ReleaseSdkAtEnd() { BrenmoorGames::Toolkin::SingletonReset::ResetAll(); }
};

// One play, step by step. What a step makes is a member, declared in the order it is made,
// so it goes in the reverse order when the play ends, at whichever step.
class PlaySession {
public:
    PlaySession(const PlayOptions& options, const engine::Paths& paths, std::ostream& out, std::ostream& err,
                EventSender* sender)
        : options_(options), paths_(paths), out_(out), err_(err), sender_(sender) {}

    int Run() {
        // First of all, so a stop at any moment (autoplay included) ends the run cleanly.
        QuitOnStopSignals();
        ChooseClock();
        if (auto code = ReadPresses()) return *code;
        if (auto code = LockDataFolder()) return *code;
        OpenPreferencesAndLog();
        SetUpNetwork();
        MakeWorld();
        if (auto code = StartOutsideSdks()) return *code;
        if (auto code = LoadFirstScene()) return *code;
        AddTesterHooks();
        return options_.autoplay > 0 ? Autoplay() : PlayFrames();
    }

private:
    using Stop = std::optional<int>;  // an exit code ends the play at that step

    // A screenshot is always drawn off-screen, so it needs no display. Headless, every date the
    // game and the SDK read moves with the frames, from the start time on.
    void ChooseClock() {
        windowed_ = !options_.headless && options_.screenshot.empty() && engine::SdlWindowRun::DisplayAvailable();
        if (!windowed_) engine::WallClock::DriveByFrames();
    }

    Stop ReadPresses() {
        try {
            const int64_t lastFrame = options_.frames > 0 ? options_.frames : kMaxFrames;
            for (const auto& press :
                 engine::ScriptedInput::ParsePresses(options_.presses, kGameKeys, static_cast<int>(lastFrame)))
                script_.PressKey(press.key, press.frame);
        } catch (const std::invalid_argument& e) {
            err_ << "wrapling: --press: " << e.what() << "\n";
            return 2;
        }
        return std::nullopt;
    }

    // Two games on one folder would each overwrite the other's progress with their own.
    Stop LockDataFolder() {
        std::string lockError;
        lock_ = engine::DataFolderLock::Acquire(paths_.persistentData,
                                                paths_.persistentData / engine::PlayerPrefs::kFileName, lockError);
        if (lock_) return std::nullopt;
        err_ << "wrapling: " << lockError << "\n";
        return 1;
    }

    // The console shows what a player should see; the log file in the data folder keeps everything.
    void OpenPreferencesAndLog() {
        engine::PlatformLog::SetConsoleSeverity(options_.verbose ? engine::LogSeverity::Debug
                                                                 : engine::LogSeverity::Warning);
        opened_.emplace(OpenPrefs(paths_.persistentData));
        if (opened_->keepsProgress) engine::PlatformLog::OpenFile(paths_.persistentData / "wrapling.log", kLogFileLimit);
        resources_.emplace(paths_.packagedAssets);
        engine::TtfFonts::InstallTextMeasure();  // labels fit their rects with the fonts they are drawn in
        BrenmoorGames::Utilities::LogManager::LoadConfig(*resources_);
    }

    void SetUpNetwork() {
        using BrenmoorGames::Toolkin::NetworkReachability;
        using BrenmoorGames::Toolkin::SystemReachability;
        if (options_.offline) SystemReachability::SetOverride(NetworkReachability::NotReachable);
        if (options_.online) SystemReachability::SetOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    }

    // The data folder for what the SDK and the substitutes keep; none when progress is not kept.
    std::filesystem::path KeptDataFolder() const {
        return opened_->keepsProgress ? paths_.persistentData : std::filesystem::path{};
    }

    void MakeWorld() {
        world_.emplace(engine::World::Services{&opened_->prefs, &*resources_});
        BrenmoorGames::Localization::LocalizationUtility::SetFolders(paths_.streamingAssets(), paths_.persistentData);
        BrenmoorGames::HeraldaModule::HeraldaUtility::SetFolders(paths_.streamingAssets(), KeptDataFolder());
    }

    Stop StartOutsideSdks() {
        try {
            const auto seed = options_.seed ? outside::OutsideSeed(*options_.seed) : outside::OutsideSeed::Random();
            outside::OutsideProfiles profiles(*resources_, options_.outsideOverlay, seed, outside::OutsideClock::Driven());
            profiles.SetDataFolder(KeptDataFolder());
            services_.emplace(opened_->prefs, profiles);
            releaseSdk_.emplace();
        } catch (const outside::ProfileError& e) {
            err_ << "wrapling: outside SDK profile: " << e.what() << "\n";
            return options_.outsideOverlay.empty() ? 1 : 2;
        }
        if (options_.fromNotification && !services_->OpenFromNotification(*options_.fromNotification)) {
            err_ << "wrapling: --from-notification: no notification " << *options_.fromNotification
                 << " is scheduled or delivered (wrapling notifications list shows them)\n";
            return 2;
        }
        return std::nullopt;
    }

    Stop LoadFirstScene() {
        if (!options_.headless && !windowed_ && options_.screenshot.empty())
            engine::LogInfo("", "no display ($DISPLAY or $WAYLAND_DISPLAY); running headless");
        // Only a player at a window can answer the outside SDKs' own dialogs.
        if (windowed_ && options_.autoplay <= 0) services_->ShowOutsideDialogsIn(&*world_);
        RegisterGameScenes(*world_);
        static tools::HintPlanner hints;  // stateless; hints plan from the board as it stands
        game::Level::UseHintPlanner(&hints);
        services_->BeforeFirstSceneLoad();
        // Without its first scene the game would show a blank window for ever.
        const engine::Scene* loading = world_->LoadScene("Loading");
        if (!loading || loading->rootObjects().empty()) {
            err_ << "wrapling: cannot load the first scene from " << paths_.packagedAssets.string()
                 << " (no \"Scenes/Loading\"; is --assets the packaged resources folder?)\n";
            world_->SendApplicationQuit();  // the launch ends as any other, its singletons shut down
            return 1;
        }
        services_->AfterFirstSceneLoad();
        return std::nullopt;
    }

    void AddTesterHooks() {
        // Testers' way to the rating prompt without playing up to the level that asks.
        if (options_.askRating)
            world_->AddFrameHook(engine::FramePhase::BeforeUpdate, &options_, [asked = std::make_shared<bool>(false)] {
                if (*asked || !AppInitialize::Instance().bootTrace.playable()) return;
                *asked = true;
                BrenmoorGames::RatovaModule::Ratova::RequestJudgement(
                    [] { engine::LogInfo("", "the rating request is over"); });
            });
        if (options_.showAdViews) ShowAdViewsWhenReady(*world_);
    }

    int Autoplay() {
        int code = tools::RunAutoplay(*world_, options_.autoplay, out_);
        world_->SendApplicationQuit();
        // Levels that were played but not kept are no success.
        if (const int failed = opened_->prefs.failedSaveCount(); failed > 0) {
            err_ << "wrapling: --autoplay: " << failed << (failed == 1 ? " save" : " saves")
                 << " of the progress failed (see the log)\n";
            code = 1;
        }
        return code;
    }

    void BeforeFrame(int64_t frame) {
        script_.Feed(world_->input, static_cast<int>(frame));
        if (sender_ && sender_->Step(*services_, out_, err_)) engine::Application::Get().RequestQuit();
    }

    std::optional<int64_t> FramesToPlay() const {
        if (options_.frames > 0) return options_.frames;
        if (!options_.screenshot.empty()) return kScreenshotFrames;
        return std::nullopt;
    }

    // False when no window could be opened.
    bool PlayInWindow(BrenmoorGames::Toolkin::DebugPanel& debugPanel) {
        BrenmoorGames::Toolkin::DebugPanelWindow debugPanelWindow(debugPanel);
        engine::SdlWindowRun window;
        window.frames = FramesToPlay();
        window.beforeFrame = [this](int64_t frame) { BeforeFrame(frame); };
        window.overlay = &debugPanelWindow;
        if (window.Run(*world_).has_value()) return true;
        engine::LogInfo("", "no window could be opened; running headless");
        engine::WallClock::DriveByFrames();
        services_->ShowOutsideDialogsIn(nullptr);
        return false;
    }

    int PlayHeadless(BrenmoorGames::Toolkin::DebugPanel& debugPanel) {
        debugPanel.SetInitialized(true);  // headless the model works without being drawn
        engine::HeadlessRun run;
        engine::VideoPlayer::waitForFrames = true;  // the fixed step replays, videos included
        run.frames = FramesToPlay();
        run.beforeFrame = [this](int64_t frame) { BeforeFrame(frame); };
        run.Run(*world_);
        return options_.screenshot.empty() ? 0 : SaveScreenshot(*world_, options_.screenshot, err_);
    }

    int PlayFrames() {
        auto& debugPanel = BrenmoorGames::Toolkin::DebugPanel::Instance();
        int code = 0;
        if (!windowed_ || !PlayInWindow(debugPanel)) code = PlayHeadless(debugPanel);
        if (options_.bootTrace) PrintBootTrace(out_);
        if (options_.debugDump) tools::PrintDebugPanel(debugPanel, out_);
        if (options_.adStates) tools::PrintAdStates(out_);
        world_->SendApplicationQuit();
        if (sender_ && code == 0) code = sender_->exitCode();
        return code;
    }

    const PlayOptions& options_;
    const engine::Paths& paths_;
    std::ostream& out_;
    std::ostream& err_;
    EventSender* sender_;
    bool windowed_ = false;
    std::optional<engine::DataFolderLock> lock_;
    std::optional<OpenedPrefs> opened_;
    std::optional<engine::Resources> resources_;
    std::optional<engine::World> world_;
    std::optional<AppServices> services_;
    std::optional<ReleaseSdkAtEnd> releaseSdk_;
    engine::ScriptedInput script_;
};

}  // namespace

void QuitOnStopSignals() {
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
}

int Play(const PlayOptions& options, const engine::Paths& paths, std::ostream& out, std::ostream& err,
         EventSender* sender) {
    return PlaySession(options, paths, out, err, sender).Run();
}

}  // namespace app
