/*
 * Supplies the Heralda tests with server routes for images, a video and failing downloads, and
 * with the steps to run the module against them. A test calls NewLaunch first, because prefs,
 * world, Start, StepUntil and Logged use the launch it creates; Start then steps frames until the
 * module reports. Route handlers count requests under a lock, and Requests reads those counts.
 * Counts, data folder and `healthy` outlive a launch, so a second start can be compared with the
 * first.
 */
#pragma once
// Launches of the app around Heralda against a loopback media server: each launch is a
// fresh SDK world whose preferences carry over from the previous one, as on a device,
// and all share one persistent data folder.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/core/lifecycle/SdkTestWorld.h"
#include "sdk/crosspromo/Heralda.h"
#include "sdk/crosspromo/HeraldaUtility.h"
#include "sdk/remoteconfig/Nimbra.h"
#include "support/LoopbackServer.h"
#include "support/MediaFiles.h"
#include "support/TempDir.h"

namespace heraldatest {

using BrenmoorGames::HeraldaModule::Heralda;
using BrenmoorGames::HeraldaModule::HeraldaUtility;
using BrenmoorGames::Toolkin::InitializationResult;

class HeraldaFixture : public ::testing::Test {
protected:
    HeraldaFixture() {
        // `path` and `answer` are captured by value because the handler runs long after this
        // constructor has returned.
        auto serve = [this](const std::string& path, std::function<void(httplib::Response&)> answer) {
            server.server().Get(path, [this, path, answer](const httplib::Request&, httplib::Response& res) {
                // Counted before answering, so a request that ends in an error counts as well.
                Count(path);
                answer(res);
            });
        };
        // Served images are 3 x 2 and the packaged one is 2 x 1, which lets tests tell them apart
        // by size.
        for (const char* name : {"/a-hr.png", "/a-mr.png", "/a-lr.png", "/b-hr.png", "/b-mr.png", "/b-lr.png"})
            serve(name, [](httplib::Response& res) { res.set_content(testsupport::PngBytes(3, 2, {0, 200, 0}), "image/png"); });
        serve("/video.mp4", [](httplib::Response& res) {
            res.set_content(testsupport::Y4mBytes(16, 8, {20, 220}), "video/mp4");
        });
        serve("/impression", [](httplib::Response& res) { res.set_content("ok", "text/plain"); });
        // Fails until `healthy`: an error status, an empty body, a cut-off body, a body over the cap.
        serve("/missing.png", [this](httplib::Response& res) { Flaky(res, [&] { res.status = 404; }); });
        serve("/empty.png", [this](httplib::Response& res) { Flaky(res, [&] { res.set_content("", "image/png"); }); });
        serve("/cut.png", [this](httplib::Response& res) {
            Flaky(res, [&] {
                // Announces 5000 bytes, writes four and returns false, which ends the response
                // early.
                res.set_content_provider(5000, "image/png", [](std::size_t, std::size_t, httplib::DataSink& sink) {
                    sink.write("\x89PNG", 4);
                    return false;  // the connection drops mid-body
                });
            });
        });
        serve("/big.png", [this](httplib::Response& res) {
            // 8000 bytes is twice the maxImageBytes of 4000 that NewLaunch configures.
            Flaky(res, [&] { res.set_content(std::string(8000, 'x'), "image/png"); });
        });
        server.Start();
    }

    std::string Url(const std::string& path) const { return server.Url(path); }

    /// A promo whose three resolutions each list one image of the server.
    nlohmann::json Promo(const std::string& key) const {
        // Image routes exist only for the keys "a" and "b"; another key gives addresses that the
        // server does not know. The video and impression addresses are the same for all promos.
        // The local image path has no extension although the packaged file is Fallback.png, while
        // the local video path includes its own.
        return {{"title", "Game " + key},
                {"clickUrl", "https://play.google.com/store/apps/details?id=com.brenmoor." + key},
                {"impressionUrl", Url("/impression")},
                {"localImagePath", "CrossPromo/Fallback"},
                {"hrImages", {Url("/" + key + "-hr.png")}},
                {"mrImages", {Url("/" + key + "-mr.png")}},
                {"lrImages", {Url("/" + key + "-lr.png")}},
                {"videoUrl", Url("/video.mp4")},
                {"remoteVideoExtension", ".mp4"},
                {"localVideoPath", "CrossPromo/Fallback.y4m"}};
    }
    static nlohmann::json Catalogue(std::map<std::string, nlohmann::json> promos, std::string pinned = "") {
        // Starting from an explicit object makes an empty catalogue {} rather than null.
        nlohmann::json list = nlohmann::json::object();
        for (auto& [key, promo] : promos) list[key] = std::move(promo);
        return {{"PinnedPromoId", std::move(pinned)}, {"Promos", std::move(list)}};
    }

    /// A new launch with the configuration and this catalogue; the previous launch ends.
    void NewLaunch(const nlohmann::json& catalogue, nlohmann::json extra = nlohmann::json::object()) {
        // Only Heralda's own two keys carry over, and only if they were set. They are copied out
        // here because Find points into preferences that go away with the old launch.
        std::map<std::string, engine::PlayerPrefs::Value> carried;
        if (launch_) {
            for (const char* key : {Heralda::kPersistentDataKey, Heralda::kMigrationKey})
                if (const auto* value = launch_->sdk.prefs().Find(key)) carried.emplace(key, *value);
        }
        launch_.reset();
        launch_.emplace();
        for (auto& [key, value] : carried) prefs().Set(key, value);
        nlohmann::json config = {{"Enabled", true}, {"CrossPromoData", catalogue}, {"maxImageBytes", 4000}};
        // Entries in `extra` replace whole top-level settings of the same name; nested objects are
        // not merged.
        config.update(extra);
        launch_->sdk.WriteConfig("HeraldaConfig", config.dump());
        launch_->sdk.WriteConfig("NimbraConfig", R"({"Enabled": true})");
        const auto root = launch_->sdk.world().resources().root();
        std::filesystem::create_directories(root / "CrossPromo");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything loads it.
        std::ofstream(root / "CrossPromo" / "Fallback.png", std::ios::binary) << testsupport::PngBytes(2, 1, {200, 0, 0});
        // The StreamingAssets folder lies under this launch's resources, but the data folder is
        // the fixture's own, so downloaded files are still there at the next launch.
        HeraldaUtility::SetFolders(root / "StreamingAssets", data.path());
    }

    /// Starts remote settings (no provider: it fails at once) and Heralda, then steps
    /// frames until Heralda reports, waiting a little for the loopback answers.
    std::optional<InitializationResult> Start() {
        // Stays empty if the frames run out first; an empty optional equals no result, so a
        // comparison by the caller then fails.
        std::optional<InitializationResult> result;
        Heralda::Inject();
        // Registered before either module starts, so the report cannot come before the callback is
        // in place.
        Heralda::Instance().WhenReady([&](InitializationResult r) { result = r; });
        BrenmoorGames::NimbraModule::Nimbra::Instance().Initialize();
        Heralda::Instance().Initialize();
        StepUntil([&] { return result.has_value(); });
        return result;
    }

    // The condition is tested before each frame, so one that already holds costs no frame, and one
    // that never holds runs exactly `frames` of them. The pause gives the server's threads time to
    // answer: the default 3000 frames last at least three seconds. Running out is silent, so
    // callers must check the condition afterwards.
    template <class Done>
    void StepUntil(Done done, int frames = 3000) {
        for (int i = 0; i < frames && !done(); ++i) {
            launch_->sdk.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    engine::PlayerPrefs& prefs() { return launch_->sdk.prefs(); }
    engine::World& world() { return launch_->sdk.world(); }
    int Requests(const std::string& path) {
        std::lock_guard guard(countLock_);
        // An unknown path is entered with zero, which is why this method is not const.
        return counts_[path];
    }
    /// The files in the data folder, by name.
    std::vector<std::string> DataFiles() const {
        std::vector<std::string> names;
        // Lists whatever is there, unfinished .part files included, in no fixed order.
        for (const auto& entry : std::filesystem::directory_iterator(data.path()))
            names.push_back(entry.path().filename().string());
        return names;
    }
    bool Logged(const std::string& text) const {
        // Matches any part of an entry. The capture belongs to the launch, so messages from an
        // earlier launch are not found.
        for (const auto& entry : launch_->log.entries())
            if (entry.text.find(text) != std::string::npos) return true;
        return false;
    }

    testsupport::TempDir data;
    // Atomic because the test sets it while the server's threads read it.
    std::atomic<bool> healthy{false};
    testsupport::LoopbackServer server;

private:
    void Count(const std::string& path) {
        std::lock_guard guard(countLock_);
        ++counts_[path];
    }
    template <class Fail>
    void Flaky(httplib::Response& res, Fail fail) {
        // Decided anew for each request, so the same address can fail in one launch and deliver a
        // valid image in the next.
        if (healthy) res.set_content(testsupport::PngBytes(3, 2, {0, 0, 200}), "image/png");
        else fail();
    }

    struct Launch {
        sdktest::SdkTestWorld sdk;
        engine::PlatformLog::ScopedCapture log;
    };
    std::mutex countLock_;
    std::map<std::string, int> counts_;
    // Last: its connections to the server close before the server stops.
    std::optional<Launch> launch_;

protected:
    ~HeraldaFixture() override { launch_.reset(); }
};

}  // namespace heraldatest
