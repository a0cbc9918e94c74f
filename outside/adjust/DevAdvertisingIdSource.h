#pragma once
// A development stand-in for the Adjust SDK's advertising-id lookup: it answers with a
// stable id for this install (kept in the preferences store) after a configurable delay,
// on its own worker thread, as the real SDK would.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/PlayerPrefs.h"
#include "sdk/core/outside/IAdvertisingIdSource.h"

namespace outside {

class DevAdvertisingIdSource final : public BrenmoorGames::Toolkin::IAdvertisingIdSource {
public:
    static constexpr const char* kPrefsKey = "DevAttribution.AdvertisingId";

    struct Settings {
        double answerDelaySeconds = 0.5;

        template <class V>
        void Describe(V& v) {
            v.Field("answerDelaySeconds", answerDelaySeconds);
        }
    };

    /// `prefs` must outlive the source. Main thread.
    DevAdvertisingIdSource(engine::PlayerPrefs& prefs, Settings settings);
    /// Stops the worker; answers still waiting are dropped.
    ~DevAdvertisingIdSource() override;
    DevAdvertisingIdSource(const DevAdvertisingIdSource&) = delete;
    DevAdvertisingIdSource& operator=(const DevAdvertisingIdSource&) = delete;

    /// Main thread; `onId` runs on the worker thread after the delay.
    void RequestGoogleAdId(std::function<void(std::string)> onId) override;

    /// The id of this install, made and stored on first use. Main thread.
    std::string InstallId();

private:
    struct Request {
        std::chrono::steady_clock::time_point due;
        std::string id;
        std::function<void(std::string)> onId;
    };
    void Work(std::stop_token stop);

    engine::PlayerPrefs& prefs_;
    Settings settings_;
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::vector<Request> requests_;
    std::jthread worker_;
};

}  // namespace outside
