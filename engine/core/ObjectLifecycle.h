#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class RoutineScheduler;
class SceneManager;
class World;

/// The objects of one world and their lifecycle: creation, activation, the Start queue,
/// the per-frame callbacks and destruction deferred to the end of the frame. Main thread only.
class ObjectLifecycle {
public:
    ObjectLifecycle(World& world, SceneManager& scenes, RoutineScheduler& routines);
    ObjectLifecycle(const ObjectLifecycle&) = delete;
    ObjectLifecycle& operator=(const ObjectLifecycle&) = delete;

    GameObject& Create(std::string name, Transform* parent);
    /// Deferred to the end of the frame, with the object's children.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    /// Destroys every object of every scene now, as a quitting app does.
    void DestroyAll();
    void DontDestroyOnLoad(GameObject& object);

    /// Starts the components enabled since the last call; later arrivals wait a frame.
    void StartPending();
    /// Calls Update or LateUpdate on every started, active and enabled component whose type
    /// has one of its own.
    void RunPhase(void (Component::*callback)());

    /// Runs the destruction owed, then drops scenes left empty by unloading.
    void FlushDestroyed();

    /// While held, new components wait for Release before their Awake (a template being built).
    void HoldActivation() { ++held_; }
    void ReleaseActivation() { --held_; }
    void PropagateActive(GameObject& go, bool active);

    /// Every object of the loaded scenes not marked for destruction, in scene and hierarchy order.
    void ForEachObject(const std::function<void(GameObject&)>& fn) const;
    /// Handles to every component of the loaded scenes, for callbacks that may destroy some.
    std::vector<Ref<Component>> AllComponents() const;
    GameObject* FindWithTag(std::string_view tag) const;
    GameObject* Find(std::string_view path) const;

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    static void Walk(GameObject& go, const std::function<void(GameObject&)>& fn);
    /// RunPhase's walk: an inactive object's subtree is inactive too, so it is left out whole.
    static void CollectRunnable(GameObject& go, bool Component::*runs, std::vector<Ref<Component>>& out);
    void Attached(Component& c);
    void Activate(Component& c);
    void Deactivate(Component& c);
    void DestroyNow(GameObject& go);
    void DestroyNow(Component& c);
    void SetRoot(GameObject& go, Scene* scene);
    void DetachFromParent(GameObject& go);

    World& world_;
    SceneManager& scenes_;
    RoutineScheduler& routines_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Ref<Component>> pendingStart_;
    // What a phase calls, walked again only after a change. Shared, so a callback that steps
    // the world again leaves the list in use alone.
    struct PhaseTargets {
        std::uint64_t walkedAt = 0;  // HierarchyChanges::count() then
        std::shared_ptr<const std::vector<Ref<Component>>> list;
    };
    PhaseTargets updateTargets_, lateUpdateTargets_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    int held_ = 0;
};

}  // namespace engine
