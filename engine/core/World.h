#pragma once
// The world: the frame clock, routines and input, and the frame loop that drives component
// callbacks, its engine systems and hooks. Its objects, templates and scenes are kept by
// the parts it owns. One world is current at a time.
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectLifecycle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TemplateBuilder.h"
#include "engine/core/WorldSystem.h"
#include "engine/input/Input.h"
#include "engine/time/FrameClock.h"
#include "engine/time/RoutineScheduler.h"

namespace engine {

class PlayerPrefs;
class Resources;

class World {
public:
    struct Services {
        PlayerPrefs* prefs = nullptr;
        const Resources* resources = nullptr;
    };
    World() : World(Services{}) {}
    explicit World(Services services);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world of the running program or test. Main thread only.
    static World& Current();
    static bool HasCurrent();
    /// Whether the caller runs on the thread the current world was made on (the main
    /// thread); true when there is no world. Any thread.
    static bool OnMainThread();
    /// For main-thread-only entry points, in every build: false off the main thread, with an
    /// error naming `entryPoint` in the log, so the caller refuses; debug builds stop there.
    static bool CheckMainThread(std::string_view entryPoint);

    FrameClock clock;
    RoutineScheduler routines{clock};
    Input input;
    PlayerPrefs& prefs() const;
    const Resources& resources() const;

    /// One frame that lasted `realDelta` seconds of real time.
    void Step(double realDelta);

    ObjectLifecycle& objects() { return objects_; }
    const ObjectLifecycle& objects() const { return objects_; }
    SceneManager& scenes() { return scenes_; }
    TemplateBuilder& templates() { return templates_; }

    // Objects.
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    /// Deferred to the end of the frame, with the object's children.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    /// Keeps a root object alive when scenes are loaded in single mode.
    void DontDestroyOnLoad(GameObject& object) { objects_.DontDestroyOnLoad(object); }

    /// All components of type T in the loaded scenes, in scene and hierarchy order.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        objects_.ForEachObject([&](GameObject& go) {
            if (!includeInactive && !go.activeInHierarchy()) return;
            for (T* t : go.GetComponents<T>()) found.push_back(t);
        });
        return found;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* result = nullptr;
        objects_.ForEachObject([&](GameObject& go) {
            if (result || (!includeInactive && !go.activeInHierarchy())) return;
            result = go.GetComponent<T>();
        });
        return result;
    }
    GameObject* FindWithTag(std::string_view tag) const { return objects_.FindWithTag(tag); }
    /// Object by path from a root: "Canvas/WinPanel".
    GameObject* Find(std::string_view path) const { return objects_.Find(path); }

    // Templates.
    /// Builds the object tree of a template under `parent`; problems go to `problems` and the log.
    GameObject* Instantiate(const nlohmann::json& tmpl, Transform* parent = nullptr,
                            std::vector<std::string>* problems = nullptr) {
        return templates_.Instantiate(tmpl, parent, problems);
    }
    /// Loads a packaged template ("Levels/Level3") and instantiates it; null when it is missing.
    GameObject* InstantiateResource(std::string_view resourcePath, Transform* parent = nullptr,
                                    std::vector<std::string>* problems = nullptr) {
        return templates_.InstantiateResource(resourcePath, parent, problems);
    }

    // Scenes.
    void RegisterScene(std::string name, SceneBuilder builder) { scenes_.RegisterScene(std::move(name), std::move(builder)); }
    Scene* LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single) {
        return scenes_.LoadScene(name, mode);
    }
    /// Builds the scene a few frames later; progress climbs to 0.9, then the scene appears.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Additive) {
        return scenes_.LoadSceneAsync(name, mode);
    }
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene& scene) { return scenes_.UnloadSceneAsync(scene); }
    Scene* GetActiveScene() const { return scenes_.GetActiveScene(); }
    void SetActiveScene(Scene& scene) { scenes_.SetActiveScene(scene); }
    Scene* GetSceneByName(std::string_view name) const { return scenes_.GetSceneByName(name); }
    std::vector<Scene*> loadedScenes() const { return scenes_.loadedScenes(); }
    /// Every loaded scene, DontDestroyOnLoad included, in the order frames visit their objects.
    std::vector<const Scene*> sceneVisitOrder() const {
        std::vector<const Scene*> order;
        for (const auto& scene : scenes_.all())
            if (scene->isLoaded()) order.push_back(scene.get());
        return order;
    }

    /// Debug builds abort when called from any thread but the one that made the world.
    void AssertMainThread() const;

    /// The world's system of type T (constructed from this world), made on first use and
    /// run at its phase of every frame, in the order the systems were made.
    template <class T>
        requires std::derived_from<T, WorldSystem>
    T& GetSystem() {
        auto [it, fresh] = systemIndex_.try_emplace(std::type_index(typeid(T)), nullptr);
        if (fresh) {
            systems_.push_back(std::make_unique<T>(*this));
            it->second = systems_.back().get();
        }
        return static_cast<T&>(*it->second);
    }

    /// Per-frame callbacks of objects outside the component callbacks (widgets tracking
    /// touches, the main-thread dispatcher); removed by owner.
    void AddFrameHook(FramePhase phase, const void* owner, std::function<void()> hook);
    void RemoveFrameHooks(const void* owner);

    // Application lifecycle, sent to every component of the loaded scenes. A pause and the
    // quit then save the preferences store and wait until it is on the disk.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

private:
    void RunPhase(FramePhase phase);
    void SaveDurably();

    Services services_;
    std::thread::id mainThread_ = std::this_thread::get_id();
    // The registry and the scenes refer to each other; neither touches the other while built.
    ObjectLifecycle objects_{*this, scenes_, routines};
    SceneManager scenes_{*this, objects_};
    TemplateBuilder templates_{objects_, services_.resources};
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::unordered_map<std::type_index, WorldSystem*> systemIndex_;
    struct Hook {
        FramePhase phase;
        const void* owner;
        std::function<void()> fn;
    };
    std::vector<Hook> hooks_;
};

}  // namespace engine
