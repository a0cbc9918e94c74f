#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class ObjectLifecycle;
class World;

/// The scenes of one world: the builders by name, the loaded scenes, the active one, and
/// loads and unloads that finish over later frames. Main thread only.
class SceneManager {
public:
    SceneManager(World& world, ObjectLifecycle& objects);
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void RegisterScene(std::string name, SceneBuilder builder);
    Scene* LoadScene(std::string_view name, LoadSceneMode mode);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene& scene);
    Scene* GetActiveScene() const { return active_; }
    void SetActiveScene(Scene& scene) { active_ = &scene; }
    Scene* GetSceneByName(std::string_view name) const;
    /// Loaded scenes without the one that holds objects kept across loads.
    std::vector<Scene*> loadedScenes() const;
    /// Every scene, loaded or unloading, the kept-across-loads one included.
    const std::vector<std::unique_ptr<Scene>>& all() const { return scenes_; }

    /// The scene of objects that survive single-mode loads, made on first use.
    Scene& DontDestroyOnLoadScene();
    bool IsDontDestroyOnLoad(const Scene* scene) const { return scene && scene == dontDestroyOnLoad_; }

    /// Moves pending loads and unloads on by one frame.
    void Progress();
    /// Drops unloaded scenes that hold nothing any more and makes sure one scene is active.
    void DropEmptyUnloaded();

private:
    Scene& Build(const std::string& name, LoadSceneMode mode);
    void Unload(Scene& scene);
    Scene& Add(int handle, std::string name);

    World& world_;
    ObjectLifecycle& objects_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unordered_map<std::string, SceneBuilder> builders_;
    Scene* active_ = nullptr;
    Scene* dontDestroyOnLoad_ = nullptr;
    int nextHandle_ = 1;
    struct Operation {
        std::shared_ptr<AsyncOperation> op;
        std::string name;
        LoadSceneMode mode;
        int sceneHandle = 0;  // for unloads
    };
    std::vector<Operation> operations_;
};

}  // namespace engine
