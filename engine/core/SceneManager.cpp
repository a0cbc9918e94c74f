/*
 * Keeps the scenes, fills them through registered builders and advances queued loads and unloads
 * with each Progress call. Unloading takes two steps: Unload clears loaded_ and queues the roots
 * for destruction, and DropEmptyUnloaded removes the scene once its roots are gone. Until then it
 * stays in scenes_, so lookups test loaded_. active_ decides where new root objects go, so Build
 * switches it before running a builder.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectLifecycle.h"
#include "engine/platform/PlatformLog.h"

namespace engine {
namespace {
constexpr float kAsyncLoadStep = 0.45f;  // two frames to reach 0.9, the scene appears in the third
constexpr int kDontDestroyOnLoadHandle = -1;
}  // namespace

SceneManager::SceneManager(World& world, ObjectLifecycle& objects) : world_(world), objects_(objects) {
    // Handles count up from 1, which leaves 0 to mark a load in Operation and -1 for the kept
    // scene.
    active_ = &Add(nextHandle_++, "Untitled");
}

Scene& SceneManager::Add(int handle, std::string name) {
    scenes_.push_back(std::make_unique<Scene>(handle, std::move(name)));
    return *scenes_.back();
}

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) { builders_[std::move(name)] = std::move(builder); }

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (auto& s : scenes_)
        if (s->loaded_ && s->name_ == name) return s.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::loadedScenes() const {
    std::vector<Scene*> list;
    for (auto& s : scenes_)
        if (s->loaded_ && s.get() != dontDestroyOnLoad_) list.push_back(s.get());
    return list;
}

Scene& SceneManager::DontDestroyOnLoadScene() {
    if (!dontDestroyOnLoad_) dontDestroyOnLoad_ = &Add(kDontDestroyOnLoadHandle, "DontDestroyOnLoad");
    return *dontDestroyOnLoad_;
}

void SceneManager::Unload(Scene& scene) {
    scene.loaded_ = false;
    for (GameObject* root : std::vector<GameObject*>(scene.roots_)) objects_.Destroy(*root);
}

Scene& SceneManager::Build(const std::string& name, LoadSceneMode mode) {
    // Old scenes are unloaded before the new one is added, or this loop would unload it too.
    if (mode == LoadSceneMode::Single)
        for (auto& s : scenes_)
            if (s.get() != dontDestroyOnLoad_ && s->loaded_) Unload(*s);
    Scene& scene = Add(nextHandle_++, name);
    Scene* previousActive = active_;
    active_ = &scene;  // new objects of the builder land in this scene
    builders_.at(name)(world_, scene);
    // An additive load gives the active role back unless the previous scene has been unloaded; a
    // single load leaves the new scene active.
    if (mode == LoadSceneMode::Additive && previousActive && previousActive->loaded_) active_ = previousActive;
    return scene;
}

Scene* SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    std::string key(name);
    if (!builders_.count(key)) {
        LogError("World", "no scene named \"" + key + "\"");
        return nullptr;
    }
    return &Build(key, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    std::string key(name);
    if (!builders_.count(key)) {
        LogError("World", "no scene named \"" + key + "\"");
        op->done_ = true;
        return op;
    }
    operations_.push_back({op, key, mode, 0});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene& scene) {
    auto op = std::make_shared<AsyncOperation>();
    operations_.push_back({op, scene.name_, LoadSceneMode::Single, scene.handle_});
    return op;
}

void SceneManager::Progress() {
    // Requests made by a builder during this pass go into the emptied list and wait for the next
    // call.
    auto ops = std::move(operations_);
    operations_.clear();
    for (auto& o : ops) {
        if (o.sceneHandle != 0) {  // unload
            // Matching by handle instead of pointer lets a request outlive its scene; if none
            // matches, the operation still completes.
            for (auto& s : scenes_)
                if (s->handle_ == o.sceneHandle && s->loaded_) Unload(*s);
            o.op->progress_ = 1;
            o.op->done_ = true;
            continue;
        }
        // Progress goes from 0 to 0.45 to 0.9 in two calls, and the third builds. The tolerance
        // keeps a rounding error in the sum from costing another call.
        if (o.op->progress_ < 0.9f - 1e-4f) {
            o.op->progress_ = std::min(0.9f, o.op->progress_ + kAsyncLoadStep);
            operations_.push_back(std::move(o));
            continue;
        }
        Build(o.name, o.mode);
        o.op->progress_ = 1;
        o.op->done_ = true;
    }
}

void SceneManager::DropEmptyUnloaded() {
    std::erase_if(scenes_, [this](const std::unique_ptr<Scene>& s) {
        bool gone = !s->loaded_ && s->roots_.empty();
        // Cleared before the scene is freed, or active_ would dangle. A replacement is chosen
        // below, so active_ is not null on return.
        if (gone && active_ == s.get()) active_ = nullptr;
        return gone;
    });
    if (active_) return;
    for (auto& s : scenes_)
        if (s.get() != dontDestroyOnLoad_) {
            active_ = s.get();
            return;
        }
    active_ = &Add(nextHandle_++, "Untitled");
}

}  // namespace engine
