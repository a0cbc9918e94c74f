#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/FieldList.h"
#include "engine/core/HierarchyChanges.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class World;

/// A node of the scene: name, tag, layer, active flag, transform and ordered components.
class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& world() const { return world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    bool activeSelf() const { return activeSelf_; }
    /// Kept up to date by SetActive and reparenting, so asking costs nothing however deep the object sits.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    bool destroyPending() const { return destroyPending_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        Component& base = component;
        base.updates_ = Component::DeclaresUpdate<T>();
        base.lateUpdates_ = Component::DeclaresLateUpdate<T>();
        Attach(std::move(owned));
        return component;
    }
    /// First component of type T (or derived from it), or null.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyPending_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyPending_) found.push_back(t);
        return found;
    }
    /// Components of type T on this object and its descendants, in hierarchy order.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        return InChildren<T>(includeInactive);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        const std::vector<T*>& all = InChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class ObjectLifecycle;
    friend class TemplateBuilder;  // sets the active flag before the tree comes to life
    friend class Transform;        // reparenting changes what the object inherits
    void Attach(std::unique_ptr<Component> component);
    /// Recomputes activeInHierarchy from the parent's for this object and, where it changes, below.
    void RefreshActiveInHierarchy();
    /// The last walk for T is kept: components ask for the same subtree every frame, and the
    /// answer stands until the objects change.
    template <class T>
    const std::vector<T*>& InChildren(bool includeInactive) const {
        struct Answer {
            ObjectId root{};
            bool includeInactive = false;
            std::uint64_t at = 0;
            std::vector<T*> found;
        };
        static Answer answer;
        if (answer.at != HierarchyChanges::count() || answer.root != id() || answer.includeInactive != includeInactive) {
            answer.found.clear();
            CollectInChildren<T>(answer.found, includeInactive);
            answer = {id(), includeInactive, HierarchyChanges::count(), std::move(answer.found)};
        }
        return answer.found;
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>()) found.push_back(t);
        for (Transform* child : transform_.children())
            child->gameObject().CollectInChildren<T>(found, includeInactive);
    }

    World& world_;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;  // the scene of the root; children follow their root
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

/// References in templates are paths relative to the template root: "" is the root,
/// "Body/Mouth" a descendant. A Ref to a component binds to that component on the target.
template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(const nlohmann::json& j, Ref<T>& ref, ReadContext& ctx) {
        if (j.is_null()) {
            ref.Reset();
            return;
        }
        if (!j.is_string()) return ctx.Error("expected a path to an object of the template");
        ctx.references.push_back({ctx.path, j.get<std::string>(), [&ref](GameObject& target) {
                                      if constexpr (std::is_same_v<T, GameObject>) {
                                          ref = &target;
                                          return true;
                                      } else {
                                          T* component = target.GetComponent<T>();
                                          ref = component;
                                          return component != nullptr;
                                      }
                                  }});
    }
};

}  // namespace engine
