/*
 * Owns the game objects of a world in one flat list and drives their components from Awake to
 * OnDestroy. Activation queues components for StartPending, which sets started_; RunPhase then
 * calls the per-frame callback on started components. Destroy only flags and queues, and
 * FlushDestroyed later runs the final callbacks and frees the memory. Scenes and transforms hold
 * plain pointers into the list, so an object has to be unlinked before it is erased. Changes to
 * what the walks read are noted in HierarchyChanges, which tells RunPhase when its kept lists are
 * out of date.
 */
#include "engine/core/ObjectLifecycle.h"

#include <cassert>
#include <unordered_set>

#include "engine/core/SceneManager.h"
#include "engine/platform/PlatformLog.h"
#include "engine/time/RoutineScheduler.h"

namespace engine {

ObjectLifecycle::ObjectLifecycle(World& world, SceneManager& scenes, RoutineScheduler& routines)
    : world_(world), scenes_(scenes), routines_(routines) {}

GameObject& ObjectLifecycle::Create(std::string name, Transform* parent) {
    HierarchyChanges::Note();
    auto owned = std::make_unique<GameObject>(world_, std::move(name));
    GameObject& go = *owned;
    objects_.push_back(std::move(owned));
    // A new object has no components or children yet, so copying the parent's scene and active
    // flag is enough and no callbacks are due.
    if (parent) {
        go.transform_.parent_ = parent;
        parent->children_.push_back(&go.transform_);
        go.scene_ = parent->gameObject().scene_;
        go.activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    } else {
        SetRoot(go, scenes_.GetActiveScene());
    }
    return go;
}

void ObjectLifecycle::SetRoot(GameObject& go, Scene* scene) {
    HierarchyChanges::Note();
    if (!go.transform_.parent_) scene->roots_.push_back(&go);
    Walk(go, [&](GameObject& g) { g.scene_ = scene; });
}

// Leaves scene_ as it was; SetRoot is what assigns a new one.
void ObjectLifecycle::DetachFromParent(GameObject& go) {
    HierarchyChanges::Note();
    Transform& t = go.transform_;
    if (t.parent_) {
        std::erase(t.parent_->children_, &t);
        t.parent_ = nullptr;
    } else if (go.scene_) {
        std::erase(go.scene_->roots_, &go);
    }
}

void ObjectLifecycle::StartPending() {
    // Components that arrive while others start wait for the next frame.
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& ref : batch) {
        Component* c = ref.Get();
        // A component enabled, disabled and enabled again before its start is queued twice;
        // started_ drops the second entry.
        if (!c || c->started_ || c->destroyPending_) continue;
        if (!c->isActiveAndEnabled()) continue;  // queued again when it is enabled
        c->started_ = true;
        HierarchyChanges::Note();
        c->Start();
    }
}

// The member pointer runs selects the flag to test, updates_ or lateUpdates_. An inactive object
// ends the descent, since nothing below it can be active.
void ObjectLifecycle::CollectRunnable(GameObject& go, bool Component::*runs, std::vector<Ref<Component>>& out) {
    if (!go.activeInHierarchy()) return;
    if (!go.destroyPending_)
        for (auto& c : go.components_)
            if ((*c).*runs && c->started_ && c->enabled_ && !c->destroyPending_) out.emplace_back(c.get());
    for (Transform* child : go.transform_.children_) CollectRunnable(child->gameObject(), runs, out);
}

void ObjectLifecycle::RunPhase(void (Component::*callback)()) {
    const bool late = callback == &Component::LateUpdate;
    assert((late || callback == &Component::Update) && "a per-frame callback");
    PhaseTargets& phase = late ? lateUpdateTargets_ : updateTargets_;
    // The walk is repeated only when the count has moved since the last one; frames without
    // changes reuse the list.
    if (phase.walkedAt != HierarchyChanges::count()) {
        auto list = std::make_shared<std::vector<Ref<Component>>>();
        bool Component::*runs = late ? &Component::lateUpdates_ : &Component::updates_;
        for (const auto& scene : scenes_.all())
            if (scene->loaded_)
                for (GameObject* root : scene->roots_) CollectRunnable(*root, runs, *list);
        phase = {HierarchyChanges::count(), std::move(list)};
    }
    // Callbacks may change the objects: this phase keeps the list it started with.
    const std::shared_ptr<const std::vector<Ref<Component>>> targets = phase.list;
    for (const auto& ref : *targets) {
        // An earlier callback in this phase may have disabled the component or switched off its
        // object, so its state is checked again before the call.
        Component* c = ref.Get();
        if (c && c->started_ && c->isActiveAndEnabled()) (c->*callback)();
    }
}

void ObjectLifecycle::Attached(Component& c) {
    // A component added to an inactive object gets its Awake later, when PropagateActive reaches
    // it.
    if (held_ > 0 || !c.owner_->activeInHierarchy()) return;
    Activate(c);
}

void ObjectLifecycle::Activate(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    // Read after Awake, which may itself have disabled the component, switched off its object or
    // destroyed it. Setting enabledCalled_ before OnEnable keeps a nested activation from calling
    // it twice, and pairs each OnEnable with one OnDisable.
    if (c.enabled_ && !c.enabledCalled_ && !c.destroyPending_ && c.owner_->activeInHierarchy()) {
        c.enabledCalled_ = true;
        c.OnEnable();
        if (!c.started_) pendingStart_.emplace_back(&c);
    }
}

void ObjectLifecycle::Deactivate(Component& c) {
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
    // Comes after OnDisable so that routines started there are stopped too.
    routines_.StopAll(&c);
}

void ObjectLifecycle::PropagateActive(GameObject& go, bool active) {
    // Callbacks may add components or children: walk by index and re-check sizes.
    for (std::size_t i = 0; i < go.components_.size(); ++i) {
        Component& c = *go.components_[i];
        if (c.destroyPending_) continue;
        if (active) Activate(c);
        else Deactivate(c);
    }
    for (std::size_t i = 0; i < go.transform_.children_.size(); ++i) {
        GameObject& child = go.transform_.children_[i]->gameObject();
        // A child switched off by its own flag was inactive before and stays so, and its subtree
        // with it. A component added by a callback may already have been activated by Attached;
        // the flags in Activate make the second visit harmless.
        if (child.activeSelf_) PropagateActive(child, active);
    }
}

void ObjectLifecycle::Destroy(GameObject& object) {
    if (object.destroyPending_) return;
    HierarchyChanges::Note();
    // Callbacks run at the end of the frame, but nothing finds the object from now on.
    Walk(object, [](GameObject& g) {
        g.destroyPending_ = true;
        for (auto& c : g.components_) c->destroyPending_ = true;
    });
    // Only the top of the subtree is queued, because DestroyNow takes the descendants along.
    destroyObjects_.emplace_back(&object);
}

void ObjectLifecycle::Destroy(Component& component) {
    if (component.destroyPending_) return;
    HierarchyChanges::Note();
    component.destroyPending_ = true;
    destroyComponents_.emplace_back(&component);
}

void ObjectLifecycle::DestroyAll() {
    for (auto& scene : scenes_.all())
        for (GameObject* root : scene->roots_) Destroy(*root);
    FlushDestroyed();
}

void ObjectLifecycle::FlushDestroyed() {
    // OnDisable and OnDestroy may destroy further things, so this repeats until both queues stay
    // empty. Each batch is moved out first, which lets callbacks append to the queues without
    // disturbing the loop.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& ref : components)
            if (Component* c = ref.Get()) DestroyNow(*c);
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& ref : objects)
            if (GameObject* go = ref.Get()) DestroyNow(*go);
    }
    scenes_.DropEmptyUnloaded();
}

void ObjectLifecycle::DestroyNow(Component& c) {
    HierarchyChanges::Note();
    Deactivate(c);
    // A component that never awoke, for example on an object that was never active, gets no
    // OnDestroy.
    if (c.awoken_) c.OnDestroy();
    // Stopped a second time because OnDestroy may have started routines.
    routines_.StopAll(&c);
    GameObject& owner = *c.owner_;
    // Frees the component: c must not be used after this.
    std::erase_if(owner.components_, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

void ObjectLifecycle::DestroyNow(GameObject& go) {
    HierarchyChanges::Note();
    // Disable callbacks first for the whole subtree, then destroy callbacks, parents first.
    std::vector<Ref<Component>> all;
    Walk(go, [&](GameObject& g) {
        for (auto& c : g.components_) all.emplace_back(c.get());
    });
    for (auto& ref : all)
        if (Component* c = ref.Get()) Deactivate(*c);
    for (auto& ref : all)
        if (Component* c = ref.Get(); c && c->awoken_) c->OnDestroy();
    for (auto& ref : all)
        if (Component* c = ref.Get()) routines_.StopAll(c);
    DetachFromParent(go);
    // Walk again: children created under the dying object during its callbacks die with it.
    std::unordered_set<const GameObject*> doomed;
    // The whole set is gathered before anything is erased, since the walk follows pointers between
    // the very objects being freed.
    Walk(go, [&](GameObject& g) { doomed.insert(&g); });
    std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& p) { return doomed.count(p.get()) > 0; });
}

void ObjectLifecycle::DontDestroyOnLoad(GameObject& object) {
    if (object.transform_.parent_) {
        LogWarning("World", "DontDestroyOnLoad only works for root objects: " + object.name);
        return;
    }
    Scene& kept = scenes_.DontDestroyOnLoadScene();
    if (object.scene_ == &kept) return;
    // Has to come before SetRoot: it uses the old scene_ to find the root list to leave, and
    // SetRoot overwrites that.
    DetachFromParent(object);
    SetRoot(object, &kept);
}

// Visits a parent before its children. The size is read again at each step, so children that fn
// appends are visited as well.
void ObjectLifecycle::Walk(GameObject& go, const std::function<void(GameObject&)>& fn) {
    fn(go);
    for (std::size_t i = 0; i < go.transform_.children_.size(); ++i) Walk(go.transform_.children_[i]->gameObject(), fn);
}

void ObjectLifecycle::ForEachObject(const std::function<void(GameObject&)>& fn) const {
    for (const auto& scene : scenes_.all()) {
        if (!scene->loaded_) continue;
        // A copy, so fn may add or remove roots during the walk.
        auto roots = scene->roots_;
        for (GameObject* root : roots)
            Walk(*root, [&](GameObject& g) {
                if (!g.destroyPending_) fn(g);
            });
    }
}

// Includes inactive and disabled components. Refs let the caller keep the list while components
// are destroyed.
std::vector<Ref<Component>> ObjectLifecycle::AllComponents() const {
    std::vector<Ref<Component>> all;
    ForEachObject([&](GameObject& g) {
        for (auto& c : g.components_) all.emplace_back(c.get());
    });
    return all;
}

GameObject* ObjectLifecycle::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& g) {
        // The walk cannot stop early, so the test on found keeps the first match in hierarchy
        // order.
        if (!found && g.activeInHierarchy() && g.tag == tag) found = &g;
    });
    return found;
}

GameObject* ObjectLifecycle::Find(std::string_view path) const {
    auto slash = path.find('/');
    // For "Player/Arm/Hand" slash is 6: the root name is "Player" and "Arm/Hand" is looked up
    // below it. Without a slash the whole path is the root name.
    std::string_view rootName = path.substr(0, slash);
    for (const auto& scene : scenes_.all()) {
        if (!scene->loaded_) continue;
        for (GameObject* root : scene->roots_) {
            if (root->name != rootName || root->destroyPending_) continue;
            if (slash == std::string_view::npos) return root;
            // When this root lacks the rest of the path, the search goes on, as another root may
            // share its name.
            if (Transform* t = root->transform_.Find(path.substr(slash + 1))) return &t->gameObject();
        }
    }
    return nullptr;
}

}  // namespace engine
