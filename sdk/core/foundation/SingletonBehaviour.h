#pragma once
// A scene component of which the run holds one: the first T in the loaded scenes or a new
// object "[T]" kept across scene loads. After application quit or its destruction the
// instance is gone for the rest of the launch.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/platform/PlatformLog.h"
#include "sdk/core/foundation/SingletonReset.h"
#include "sdk/core/foundation/StartupHooks.h"
#include "sdk/core/logging/TypeName.h"

namespace BrenmoorGames::Toolkin {

template <class T>
class SingletonBehaviour : public engine::Component {
public:
    /// Null once shutting down (with a warning on the first such access). Main thread.
    static T* Instance() {
        if (T* existing = instance_.Get()) return existing;
        return GetInstance();
    }
    static bool ShuttingDown() { return shutdownLaunch_ == StartupHooks::CurrentLaunch(); }

    // Derived types that override these call the base.
    void OnApplicationQuit() override { MarkShuttingDown(); }
    void OnDestroy() override {
        if (instance_.Get() == this) MarkShuttingDown();
    }

protected:
    static T* GetInstance() {
        [[maybe_unused]] static const bool resettable = SingletonReset::RegisterHandle([] {
            instance_ = {};
            shutdownLaunch_ = 0;
            warned_ = false;
        });
        if (ShuttingDown()) {
            if (!warned_) engine::LogWarning("", TypeName() + " has already destroyed, returning null.");
            warned_ = true;
            return nullptr;
        }
        auto& world = engine::World::Current();
        T* found = world.FindObjectOfType<T>();
        instance_ = found ? found : CreateInstance();
        return instance_.Get();
    }
    static T* CreateInstance() {
        auto& world = engine::World::Current();
        auto& go = world.CreateGameObject("[" + TypeName() + "]");
        world.DontDestroyOnLoad(go);
        return &go.template AddComponent<T>();
    }
    static std::string TypeName() { return BrenmoorGames::Utilities::ShortTypeName(typeid(T)); }

private:
    static void MarkShuttingDown() {
        if (ShuttingDown()) return;
        shutdownLaunch_ = StartupHooks::CurrentLaunch();
        warned_ = false;
    }

    static inline engine::Ref<T> instance_;
    static inline std::uint64_t shutdownLaunch_ = 0;
    static inline bool warned_ = false;
};

}  // namespace BrenmoorGames::Toolkin
