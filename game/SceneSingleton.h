#pragma once
#include <string>

#include "engine/core/World.h"
#include "engine/platform/PlatformLog.h"

namespace game {

/// A component of which the game scene holds one, found lazily. T names itself with
/// `static constexpr std::string_view kTypeName`.
template <class T>
class SceneSingleton : public engine::Component {
public:
    /// The first T of the loaded scenes, inactive ones included; a hidden object carrying a
    /// new T when there is none. A destroyed instance is searched for again.
    static T& Instance() {
        if (T* existing = instance_.Get()) return *existing;
        auto& world = engine::World::Current();
        auto all = world.FindObjectsOfType<T>(true);
        if (all.size() > 1)
            engine::LogError("", "There is more than one " + std::string(T::kTypeName) + " in the scene.");
        T* found = all.empty() ? &world.CreateGameObject(std::string(T::kTypeName)).template AddComponent<T>()
                               : all.front();
        instance_ = found;
        return *found;
    }
    static bool HasInstance() { return instance_.Get() != nullptr; }

private:
    static inline engine::Ref<T> instance_;
};

/// A component of which the whole run holds one, kept across scene loads. A second one
/// arriving with a newly loaded scene destroys its own object.
template <class T>
class Singleton : public engine::Component {
public:
    static T& Instance() {
        if (T* existing = instance_.Get()) return *existing;
        auto& world = engine::World::Current();
        T* found = world.FindObjectOfType<T>(true);
        if (!found) {
            auto& go = world.CreateGameObject(std::string(T::kTypeName));
            found = &go.template AddComponent<T>();
        }
        Claim(*found);
        return *found;
    }
    static bool IsActive() { return instance_.Get() != nullptr; }

    void Awake() override {
        if (T* existing = instance_.Get(); existing && existing != this) {
            engine::World::Current().Destroy(gameObject());
            return;
        }
        Claim(static_cast<T&>(*this));
        OnCreated();
    }

protected:
    /// Runs once on the instance that is kept.
    virtual void OnCreated() {}

private:
    static void Claim(T& instance) {
        instance_ = &instance;
        auto& go = instance.gameObject();
        if (!go.transform().parent()) engine::World::Current().DontDestroyOnLoad(go);
    }
    static inline engine::Ref<T> instance_;
};

}  // namespace game
