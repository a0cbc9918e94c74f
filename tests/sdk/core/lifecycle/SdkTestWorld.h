#pragma once
// A world for SDK tests: a fresh launch (so scene singletons start afresh), resources in a
// temp folder that tests fill with configuration assets, a reachable network unless a
// test says otherwise, and the log lines of one logger. When it ends, the SDK singletons
// and configuration assets it used are reset for the next test.
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/platform/PlatformLog.h"
#include "sdk/core/foundation/StartupHooks.h"
#include "sdk/core/runtime/SystemReachability.h"
#include "sdk/core/lifecycle/SdkSingletons.h"
#include "support/TempDir.h"

namespace sdktest {

class SdkTestWorld {
public:
    static constexpr double kStep = 1.0 / 60.0;

    SdkTestWorld() { BrenmoorGames::Toolkin::SystemReachability::SetOverride(Reachable()); }
    /// A launch whose preferences live in `prefsFile`, so a later launch finds what this one saved.
    explicit SdkTestWorld(const std::filesystem::path& prefsFile) : prefs_(engine::PlayerPrefs::Open(prefsFile)) {
        BrenmoorGames::Toolkin::SystemReachability::SetOverride(Reachable());
    }
    ~SdkTestWorld() {
        testsupport::SdkSingletons::Reset();
        BrenmoorGames::Toolkin::SystemReachability::SetOverride(std::nullopt);
    }
    SdkTestWorld(const SdkTestWorld&) = delete;
    SdkTestWorld& operator=(const SdkTestWorld&) = delete;

    static BrenmoorGames::Toolkin::NetworkReachability Reachable() {
        return BrenmoorGames::Toolkin::NetworkReachability::ReachableViaLocalAreaNetwork;
    }

    engine::World& world() { return world_; }
    engine::PlayerPrefs& prefs() { return prefs_; }

    /// Writes the packaged asset "Config/<name>".
    void WriteConfig(const std::string& name, const std::string& json) {
        std::filesystem::create_directories(dir_.path() / "Config");
        std::ofstream(dir_.path() / "Config" / (name + ".json")) << json;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world_.Step(kStep);
    }
    void Advance(double seconds) { Step(static_cast<int>(seconds / kStep + 0.5)); }

private:
    struct NewLaunch {
        NewLaunch() { BrenmoorGames::Toolkin::StartupHooks::BeginLaunch(); }
    } launch_;
    testsupport::TempDir dir_;
    engine::PlayerPrefs prefs_ = engine::PlayerPrefs::InMemory();
    engine::Resources resources_{dir_.path()};
    engine::World world_{{&prefs_, &resources_}};
};

/// The texts a logger wrote while the capture lived, without the closing identifier line.
inline std::vector<std::string> Lines(const engine::PlatformLog::ScopedCapture& capture, const std::string& tag) {
    std::vector<std::string> lines;
    for (const auto& entry : capture.entries()) {
        if (entry.tag != tag) continue;
        lines.push_back(entry.text.substr(0, entry.text.find('\n')));
    }
    return lines;
}

}  // namespace sdktest
