#pragma once
#include <string>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/time/RoutineScheduler.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

/// Base of every behaviour attached to a scene object. Callbacks run on the main thread:
/// Awake when the object first becomes active, OnEnable/OnDisable as it is enabled and
/// disabled, Start before its first Update (new components start in the next frame),
/// OnDestroy at the end of the frame in which it was destroyed.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    /// Runs a routine hosted by this component; it stops when the component is destroyed
    /// or its object is deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    template <class T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(Collision&) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class ObjectLifecycle;
    /// Whether type T declares its own Update (or LateUpdate): the base ones are empty, so the
    /// frame leaves components without one out. A declaration out of reach here counts as one.
    template <class T>
    static constexpr bool DeclaresUpdate() {
        if constexpr (requires { &T::Update; }) return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        else return true;
    }
    template <class T>
    static constexpr bool DeclaresLateUpdate() {
        if constexpr (requires { &T::LateUpdate; })
            return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        else return true;
    }

    GameObject* owner_ = nullptr;
    bool updates_ = true;
    bool lateUpdates_ = true;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable is still owed
    bool destroyPending_ = false;
};

}  // namespace engine
