#pragma once
// The world: scenes and their objects, the frame clock, routines and input, and the
// frame loop that drives component callbacks. One world is current at a time.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/time/FrameClock.h"
#include "engine/time/RoutineScheduler.h"

namespace engine {

class PlayerPrefs;
class Resources;

/// Points in a frame where engine systems (physics, tweens, rendering) hook in.
enum class FramePhase { BeforeUpdate, AfterUpdate, AfterLateUpdate, EndOfFrame };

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

    // Objects.
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    /// Deferred to the end of the frame, with the object's children.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    /// Keeps a root object alive when scenes are loaded in single mode.
    void DontDestroyOnLoad(GameObject& object);

    /// All components of type T in the loaded scenes, in scene and hierarchy order.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        ForEachObject([&](GameObject& go) {
            if (!includeInactive && !go.activeInHierarchy()) return;
            for (T* t : go.GetComponents<T>()) found.push_back(t);
        });
        return found;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* result = nullptr;
        ForEachObject([&](GameObject& go) {
            if (result || (!includeInactive && !go.activeInHierarchy())) return;
            result = go.GetComponent<T>();
        });
        return result;
    }
    GameObject* FindWithTag(std::string_view tag) const;
    /// Object by path from a root: "Canvas/WinPanel".
    GameObject* Find(std::string_view path) const;

    // Templates.
    /// Builds the object tree of a template under `parent`; problems go to `errors` and the log.
    GameObject* Instantiate(const nlohmann::json& tmpl, Transform* parent = nullptr,
                            std::vector<std::string>* errors = nullptr);
    /// Loads a packaged template ("Levels/Level3") and instantiates it; null when it is missing.
    GameObject* InstantiateResource(std::string_view resourcePath, Transform* parent = nullptr,
                                    std::vector<std::string>* errors = nullptr);

    // Scenes.
    void RegisterScene(std::string name, SceneBuilder builder);
    Scene* LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Builds the scene a few frames later; progress climbs to 0.9, then the scene appears.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Additive);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene& scene);
    Scene* GetActiveScene() const { return activeScene_; }
    void SetActiveScene(Scene& scene) { activeScene_ = &scene; }
    Scene* GetSceneByName(std::string_view name) const;
    std::vector<Scene*> loadedScenes() const;

    // Frame hooks for engine systems.
    void AddFrameHook(FramePhase phase, const void* owner, std::function<void()> hook);
    void RemoveFrameHooks(const void* owner);

    // Application lifecycle, sent to every component of the loaded scenes.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    /// Tells every component, then saves the preferences store.
    void SendApplicationQuit();

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    void ForEachObject(const std::function<void(GameObject&)>& fn) const;
    static void Walk(GameObject& go, const std::function<void(GameObject&)>& fn);
    void Attached(Component& c);
    void Activate(Component& c);
    void Deactivate(Component& c);
    void PropagateActive(GameObject& go, bool active);
    void StartPending();
    void RunPhase(void (Component::*callback)());
    void RunHooks(FramePhase phase);
    void FlushDestroyed();
    void DestroyNow(GameObject& go);
    void DestroyNow(Component& c);
    void ProgressSceneOperations();
    Scene& BuildScene(const std::string& name, LoadSceneMode mode);
    void SetRoot(GameObject& go, Scene* scene);
    void DetachFromParent(GameObject& go);
    GameObject* BuildNode(const nlohmann::json& node, Transform* parent, ReadContext& ctx, std::vector<GameObject*>& built);
    GameObject* BuildInstance(const nlohmann::json& node, const nlohmann::json& instance, Transform* parent,
                              ReadContext& ctx, std::vector<GameObject*>& built);

    void AssertMainThread() const;

    Services services_;
    std::thread::id mainThread_ = std::this_thread::get_id();
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unordered_map<std::string, SceneBuilder> sceneBuilders_;
    Scene* activeScene_ = nullptr;
    Scene* dontDestroyOnLoad_ = nullptr;
    int nextSceneHandle_ = 1;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    int buildingTemplate_ = 0;  // > 0: components wait for the whole tree before Awake
    struct SceneOperation {
        std::shared_ptr<AsyncOperation> op;
        std::string name;
        LoadSceneMode mode;
        int sceneHandle = 0;  // for unloads
    };
    std::vector<SceneOperation> sceneOperations_;
    struct Hook {
        FramePhase phase;
        const void* owner;
        std::function<void()> fn;
    };
    std::vector<Hook> hooks_;
};

}  // namespace engine
