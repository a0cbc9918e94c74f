#pragma once
// A module whose start the test finishes by hand. Each test names its own instantiation
// (ProbeModule<__LINE__>) so module state never leaks between tests.
#include <functional>
#include <optional>

#include "sdk/core/lifecycle/Module.h"
#include "sdk/core/logging/LogManager.h"

namespace sdktest {

template <int N>
struct ProbeModuleConfig final : BrenmoorGames::Toolkin::ModuleConfig {
    bool enabled = true;
    bool internetRequired = false;

    bool Enabled() const override { return enabled; }
    void SetEnabled(bool value) override { enabled = value; }
    bool InternetRequired() const override { return internetRequired; }

    template <class V>
    void Describe(V& v) {
        ModuleConfig::Describe(v);
        v.Field("enabled", enabled);
        v.Field("internetRequired", internetRequired);
    }
};

template <int N>
struct ProbeDebugger {
    static ProbeDebugger& Instance() {
        static ProbeDebugger instance;
        return instance;
    }
    void Initialize() { ++initializeCalls; }
    int initializeCalls = 0;
};

template <int N>
class ProbeModule final
    : public BrenmoorGames::Toolkin::Module<ProbeModule<N>, ProbeModuleConfig<N>, ProbeDebugger<N>> {
public:
    static constexpr const char* kTag = "Probe";

    BrenmoorGames::Utilities::ILog& Logger() override { return BrenmoorGames::Utilities::LogManager::GetLogger(kTag); }

    /// Finishes the start under way.
    void Finish(BrenmoorGames::Toolkin::InitializationResult result) { pending(result); }

    int starts = 0;
    std::function<void(BrenmoorGames::Toolkin::InitializationResult)> pending;

protected:
    void OnInitialize(std::function<void(BrenmoorGames::Toolkin::InitializationResult)> setResult) override {
        ++starts;
        pending = std::move(setResult);
    }
};

inline const char* kEnabledConfig = R"({"enabled": true})";

}  // namespace sdktest
