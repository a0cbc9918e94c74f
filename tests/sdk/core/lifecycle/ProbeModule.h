#pragma once
// A module whose start the test finishes by hand. SdkTestWorld resets it between tests.
#include <functional>

#include "sdk/core/lifecycle/Module.h"
#include "sdk/core/foundation/SingletonReset.h"
#include "sdk/core/logging/LogManager.h"

namespace sdktest {

/// Read from "Config/ProbeModuleConfig".
struct ProbeModuleConfig final : BrenmoorGames::Toolkin::ModuleConfig {
    bool internetRequired = false;

    bool InternetRequired() const override { return internetRequired; }

    template <class V>
    void Describe(V& v) {
        ModuleConfig::Describe(v);
        v.Field("enabled", enabled);
        v.Field("internetRequired", internetRequired);
    }
};

struct ProbeDebugger {
    static ProbeDebugger& Instance() {
        static ProbeDebugger instance;
        [[maybe_unused]] static const bool resettable =
            BrenmoorGames::Toolkin::SingletonReset::Register([] { instance = {}; });
        return instance;
    }
    void Initialize() { ++initializeCalls; }
    int initializeCalls = 0;
};

class ProbeModule final : public BrenmoorGames::Toolkin::Module<ProbeModule, ProbeModuleConfig, ProbeDebugger> {
public:
    static constexpr const char* kTag = "Probe";

    BrenmoorGames::Utilities::ILog& Logger() override { return BrenmoorGames::Utilities::LogManager::GetLogger(kTag); }

    /// Finishes the start under way.
    void Finish(BrenmoorGames::Toolkin::InitializationResult result) { pending(result); }

    int starts = 0;
    std::function<void(BrenmoorGames::Toolkin::InitializationResult)> pending;
    /// Run as the module's start, after counting it; it may call the setter or throw.
    std::function<void(const std::function<void(BrenmoorGames::Toolkin::InitializationResult)>&)> body;

protected:
    void OnInitialize(std::function<void(BrenmoorGames::Toolkin::InitializationResult)> setResult) override {
        ++starts;
        pending = std::move(setResult);
        if (body) body(pending);
    }
};

inline const char* kEnabledConfig = R"({"enabled": true})";

}  // namespace sdktest
