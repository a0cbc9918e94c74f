#include "engine/core/World.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <unordered_set>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/platform/PlatformLog.h"

namespace engine {
namespace {
std::atomic<World*> current{nullptr};  // read by OnMainThread from any thread
constexpr float kAsyncLoadStep = 0.45f;  // two frames to reach 0.9, the scene appears in the third
}  // namespace

World::World(Services services) : services_(services) {
    assert(!current && "one world at a time");
    current = this;
    scenes_.push_back(std::make_unique<Scene>(nextSceneHandle_++, "Untitled"));
    activeScene_ = scenes_.back().get();
}

World::~World() {
    // Tear down as a quitting app does: every object gets its disable and destroy callbacks.
    for (auto& scene : scenes_)
        for (GameObject* root : scene->roots_) Destroy(*root);
    FlushDestroyed();
    hooks_.clear();
    current = nullptr;
}

World& World::Current() {
    assert(current && "no world");
    return *current;
}
bool World::HasCurrent() { return current != nullptr; }

PlayerPrefs& World::prefs() const {
    assert(services_.prefs && "world has no preferences store");
    return *services_.prefs;
}
const Resources& World::resources() const {
    assert(services_.resources && "world has no resources");
    return *services_.resources;
}

bool World::OnMainThread() {
    const World* world = current;
    return !world || std::this_thread::get_id() == world->mainThread_;
}

bool World::CheckMainThread(std::string_view entryPoint) {
    if (OnMainThread()) return true;
    LogError("World", std::string(entryPoint) + " was called off the main thread; the call is refused");
    assert(!"main-thread entry point called from another thread");
    return false;
}

void World::AssertMainThread() const {
    // Release builds keep the check as a logged error: the world's own calls cannot refuse.
    if (std::this_thread::get_id() != mainThread_)
        LogError("World", "the world is used from another thread than its own");
    assert(std::this_thread::get_id() == mainThread_ && "the world is used from its own thread only");
}

// ---- frame loop -------------------------------------------------------------------------

void World::Step(double realDelta) {
    AssertMainThread();
    clock.Advance(realDelta);
    input.BeginFrame();
    ProgressSceneOperations();
    StartPending();
    RunHooks(FramePhase::BeforeUpdate);
    RunPhase(&Component::Update);
    routines.Tick();
    RunHooks(FramePhase::AfterUpdate);
    RunPhase(&Component::LateUpdate);
    RunHooks(FramePhase::AfterLateUpdate);
    FlushDestroyed();
    RunHooks(FramePhase::EndOfFrame);
}

void World::StartPending() {
    // Components that arrive while others start wait for the next frame.
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& ref : batch) {
        Component* c = ref.Get();
        if (!c || c->started_ || c->destroyPending_) continue;
        if (!c->isActiveAndEnabled()) continue;  // queued again when it is enabled
        c->started_ = true;
        c->Start();
    }
}

void World::RunPhase(void (Component::*callback)()) {
    std::vector<Ref<Component>> targets;
    ForEachObject([&](GameObject& go) {
        if (!go.activeInHierarchy() || go.destroyPending_) return;
        for (auto& c : go.components_)
            if (c->started_ && c->enabled_ && !c->destroyPending_) targets.emplace_back(c.get());
    });
    for (auto& ref : targets) {
        Component* c = ref.Get();
        if (c && c->started_ && c->isActiveAndEnabled()) (c->*callback)();
    }
}

void World::RunHooks(FramePhase phase) {
    for (std::size_t i = 0; i < hooks_.size(); ++i)
        if (hooks_[i].phase == phase) {
            auto fn = hooks_[i].fn;  // a hook may add or remove hooks
            fn();
        }
}

void World::AddFrameHook(FramePhase phase, const void* owner, std::function<void()> hook) {
    hooks_.push_back({phase, owner, std::move(hook)});
}

void World::RemoveFrameHooks(const void* owner) {
    std::erase_if(hooks_, [owner](const Hook& h) { return h.owner == owner; });
}

// ---- objects and lifecycle ----------------------------------------------------------------

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
    AssertMainThread();
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& go = *owned;
    objects_.push_back(std::move(owned));
    if (parent) {
        go.transform_.parent_ = parent;
        parent->children_.push_back(&go.transform_);
        go.scene_ = parent->gameObject().scene_;
    } else {
        SetRoot(go, activeScene_);
    }
    return go;
}

void World::SetRoot(GameObject& go, Scene* scene) {
    if (!go.transform_.parent_) scene->roots_.push_back(&go);
    std::function<void(GameObject&)> assign = [&](GameObject& g) {
        g.scene_ = scene;
        for (Transform* child : g.transform_.children_) assign(child->gameObject());
    };
    assign(go);
}

void World::DetachFromParent(GameObject& go) {
    Transform& t = go.transform_;
    if (t.parent_) {
        std::erase(t.parent_->children_, &t);
        t.parent_ = nullptr;
    } else if (go.scene_) {
        std::erase(go.scene_->roots_, &go);
    }
}

void World::Attached(Component& c) {
    if (buildingTemplate_ > 0 || !c.owner_->activeInHierarchy()) return;
    Activate(c);
}

void World::Activate(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    if (c.enabled_ && !c.enabledCalled_ && !c.destroyPending_ && c.owner_->activeInHierarchy()) {
        c.enabledCalled_ = true;
        c.OnEnable();
        if (!c.started_) pendingStart_.emplace_back(&c);
    }
}

void World::Deactivate(Component& c) {
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
    routines.StopAll(&c);
}

void World::PropagateActive(GameObject& go, bool active) {
    // Callbacks may add components or children: walk by index and re-check sizes.
    for (std::size_t i = 0; i < go.components_.size(); ++i) {
        Component& c = *go.components_[i];
        if (c.destroyPending_) continue;
        if (active) Activate(c);
        else Deactivate(c);
    }
    for (std::size_t i = 0; i < go.transform_.children_.size(); ++i) {
        GameObject& child = go.transform_.children_[i]->gameObject();
        if (child.activeSelf_) PropagateActive(child, active);
    }
}

void World::Destroy(GameObject& object) {
    AssertMainThread();
    if (object.destroyPending_) return;
    std::function<void(GameObject&)> mark = [&](GameObject& g) {
        g.destroyPending_ = true;
        for (auto& c : g.components_) c->destroyPending_ = true;
        for (Transform* child : g.transform_.children_) mark(child->gameObject());
    };
    // Callbacks run at the end of the frame, but nothing finds the object from now on.
    mark(object);
    destroyObjects_.emplace_back(&object);
}

void World::Destroy(Component& component) {
    if (component.destroyPending_) return;
    component.destroyPending_ = true;
    destroyComponents_.emplace_back(&component);
}

void World::FlushDestroyed() {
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
    // Scenes whose unload finished and which hold nothing any more disappear.
    std::erase_if(scenes_, [this](const std::unique_ptr<Scene>& s) {
        bool gone = !s->loaded_ && s->roots_.empty();
        if (gone && activeScene_ == s.get()) activeScene_ = nullptr;
        return gone;
    });
    if (!activeScene_) {
        for (auto& s : scenes_)
            if (s.get() != dontDestroyOnLoad_) {
                activeScene_ = s.get();
                break;
            }
        if (!activeScene_) {
            scenes_.push_back(std::make_unique<Scene>(nextSceneHandle_++, "Untitled"));
            activeScene_ = scenes_.back().get();
        }
    }
}

void World::DestroyNow(Component& c) {
    Deactivate(c);
    if (c.awoken_) c.OnDestroy();
    routines.StopAll(&c);
    GameObject& owner = *c.owner_;
    std::erase_if(owner.components_, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

void World::DestroyNow(GameObject& go) {
    // Disable callbacks first for the whole subtree, then destroy callbacks, parents first.
    std::vector<GameObject*> subtree;
    Walk(go, [&](GameObject& g) { subtree.push_back(&g); });
    std::vector<Ref<Component>> all;
    for (GameObject* g : subtree)
        for (auto& c : g->components_) all.emplace_back(c.get());
    for (auto& ref : all)
        if (Component* c = ref.Get()) Deactivate(*c);
    for (auto& ref : all)
        if (Component* c = ref.Get(); c && c->awoken_) c->OnDestroy();
    for (auto& ref : all)
        if (Component* c = ref.Get()) routines.StopAll(c);
    DetachFromParent(go);
    // Walk again: children created under the dying object during its callbacks die with it.
    std::unordered_set<const GameObject*> doomed;
    Walk(go, [&](GameObject& g) { doomed.insert(&g); });
    std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& p) { return doomed.count(p.get()) > 0; });
}

void World::DontDestroyOnLoad(GameObject& object) {
    if (object.transform_.parent_) {
        LogWarning("World", "DontDestroyOnLoad only works for root objects: " + object.name);
        return;
    }
    if (!dontDestroyOnLoad_) {
        scenes_.push_back(std::make_unique<Scene>(-1, "DontDestroyOnLoad"));
        dontDestroyOnLoad_ = scenes_.back().get();
    }
    if (object.scene_ == dontDestroyOnLoad_) return;
    DetachFromParent(object);
    SetRoot(object, dontDestroyOnLoad_);
}

void World::Walk(GameObject& go, const std::function<void(GameObject&)>& fn) {
    fn(go);
    for (std::size_t i = 0; i < go.transform_.children_.size(); ++i) Walk(go.transform_.children_[i]->gameObject(), fn);
}

void World::ForEachObject(const std::function<void(GameObject&)>& fn) const {
    for (const auto& scene : scenes_) {
        if (!scene->loaded_) continue;
        auto roots = scene->roots_;
        for (GameObject* root : roots)
            Walk(*root, [&](GameObject& g) {
                if (!g.destroyPending_) fn(g);
            });
    }
}

GameObject* World::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& g) {
        if (!found && g.activeInHierarchy() && g.tag == tag) found = &g;
    });
    return found;
}

GameObject* World::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (const auto& scene : scenes_) {
        if (!scene->loaded_) continue;
        for (GameObject* root : scene->roots_) {
            if (root->name != rootName || root->destroyPending_) continue;
            if (slash == std::string_view::npos) return root;
            if (Transform* t = root->transform_.Find(path.substr(slash + 1))) return &t->gameObject();
        }
    }
    return nullptr;
}

void World::SendApplicationPause(bool paused) {
    for (auto& ref : [&] {
             std::vector<Ref<Component>> all;
             ForEachObject([&](GameObject& g) {
                 for (auto& c : g.components_) all.emplace_back(c.get());
             });
             return all;
         }())
        if (Component* c = ref.Get(); c && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
    if (paused && services_.prefs) services_.prefs->Save();
}

void World::SendApplicationFocus(bool focused) {
    std::vector<Ref<Component>> all;
    ForEachObject([&](GameObject& g) {
        for (auto& c : g.components_) all.emplace_back(c.get());
    });
    for (auto& ref : all)
        if (Component* c = ref.Get(); c && c->isActiveAndEnabled()) c->OnApplicationFocus(focused);
}

void World::SendApplicationQuit() {
    std::vector<Ref<Component>> all;
    ForEachObject([&](GameObject& g) {
        for (auto& c : g.components_) all.emplace_back(c.get());
    });
    for (auto& ref : all)
        if (Component* c = ref.Get(); c && c->isActiveAndEnabled()) c->OnApplicationQuit();
    if (services_.prefs) services_.prefs->Save();
}

// ---- templates -----------------------------------------------------------------------------

GameObject* World::BuildNode(const nlohmann::json& node, Transform* parent, ReadContext& ctx,
                             std::vector<GameObject*>& built) {
    if (!node.is_object()) {
        ctx.Error("expected an object node");
        return nullptr;
    }
    if (auto inst = node.find("instance"); inst != node.end()) return BuildInstance(node, *inst, parent, ctx, built);
    GameObject& go = CreateGameObject(node.value("name", std::string("GameObject")), parent);
    built.push_back(&go);
    std::string savedPath = ctx.path;
    ctx.path = savedPath.empty() ? go.name : savedPath + "/" + go.name;

    go.tag = node.value("tag", std::string("Untagged"));
    if (auto it = node.find("layer"); it != node.end()) {
        if (it->is_string()) {
            int layer = Layers::NameToLayer(it->get<std::string>());
            if (layer < 0) ctx.Error("unknown layer " + it->dump());
            else go.layer = layer;
        } else {
            ReadValue(*it, go.layer, ctx);
        }
    }
    if (auto it = node.find("position"); it != node.end()) ReadValue(*it, go.transform_.localPosition, ctx);
    if (auto it = node.find("rotation"); it != node.end()) {
        Vec3 euler;
        ReadValue(*it, euler, ctx);
        go.transform_.localRotation = Quat::Euler(euler);
    }
    if (auto it = node.find("scale"); it != node.end()) ReadValue(*it, go.transform_.localScale, ctx);
    go.activeSelf_ = node.value("active", true);

    if (auto it = node.find("components"); it != node.end() && it->is_array()) {
        for (const auto& cj : *it) {
            std::string type = cj.is_object() ? cj.value("type", std::string()) : std::string();
            const ComponentRegistry::Entry* entry = ComponentRegistry::Find(type);
            if (!entry) {
                ctx.Error("unknown component type \"" + type + "\"");
                continue;
            }
            Component& c = entry->create(go);
            std::string componentPath = ctx.path;
            ctx.path += ":" + type;
            c.enabled_ = cj.value("enabled", true);
            entry->read(c, cj, ctx);
            ctx.path = std::move(componentPath);
        }
    }
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (const auto& child : *it) BuildNode(child, &go.transform_, ctx, built);
    ctx.path = std::move(savedPath);
    return &go;
}

// {"name": "Player", "instance": "Prefabs/Player", "position": [0, -7, 0]}: another template's
// tree built here, its references relative to its own root; name, tag, transform and active
// flag may be overridden.
GameObject* World::BuildInstance(const nlohmann::json& node, const nlohmann::json& instance, Transform* parent,
                                 ReadContext& ctx, std::vector<GameObject*>& built) {
    constexpr int kMaxNesting = 8;  // a template that includes itself must not recurse forever
    if (!instance.is_string()) {
        ctx.Error("\"instance\" expects a template path");
        return nullptr;
    }
    if (buildingTemplate_ > kMaxNesting) {
        ctx.Error("templates nested too deeply at " + instance.dump());
        return nullptr;
    }
    std::vector<std::string> errors;
    GameObject* go = InstantiateResource(instance.get<std::string>(), parent, &errors);
    for (const auto& e : errors) ctx.Error(e);
    if (!go) return nullptr;
    built.push_back(go);
    go->name = node.value("name", go->name);
    go->tag = node.value("tag", go->tag);
    std::string savedPath = ctx.path;
    ctx.path = savedPath.empty() ? go->name : savedPath + "/" + go->name;
    if (auto it = node.find("position"); it != node.end()) ReadValue(*it, go->transform_.localPosition, ctx);
    if (auto it = node.find("rotation"); it != node.end()) {
        Vec3 euler;
        ReadValue(*it, euler, ctx);
        go->transform_.localRotation = Quat::Euler(euler);
    }
    if (auto it = node.find("scale"); it != node.end()) ReadValue(*it, go->transform_.localScale, ctx);
    go->activeSelf_ = node.value("active", go->activeSelf_);
    ctx.path = std::move(savedPath);
    return go;
}

GameObject* World::Instantiate(const nlohmann::json& tmpl, Transform* parent, std::vector<std::string>* errors) {
    ReadContext ctx;
    std::vector<GameObject*> built, roots;
    ++buildingTemplate_;
    // A template is one object tree, or (for scenes) a list of trees whose references
    // start with the name of their tree.
    const bool several = tmpl.is_array();
    for (const auto& node : several ? tmpl : nlohmann::json::array({tmpl}))
        if (GameObject* root = BuildNode(node, parent, ctx, built)) roots.push_back(root);
    auto resolve = [&](std::string_view path) -> Transform* {
        if (!several) return roots.front()->transform_.Find(path);
        auto slash = path.find('/');
        std::string_view rootName = path.substr(0, slash);
        for (GameObject* root : roots)
            if (root->name == rootName)
                return slash == std::string_view::npos ? &root->transform_ : root->transform_.Find(path.substr(slash + 1));
        return nullptr;
    };
    if (!roots.empty())
        for (auto& ref : ctx.references) {
            Transform* target = resolve(ref.targetPath);
            if (!target) ctx.errors.push_back(ref.fieldPath + ": no object \"" + ref.targetPath + "\" in the template");
            else if (!ref.bind(target->gameObject()))
                ctx.errors.push_back(ref.fieldPath + ": \"" + ref.targetPath + "\" lacks the referenced component");
        }
    --buildingTemplate_;
    for (const auto& e : ctx.errors) LogError("Template", e);
    if (errors) errors->insert(errors->end(), ctx.errors.begin(), ctx.errors.end());
    // Only now, with every field and reference in place, does the tree come to life.
    if (buildingTemplate_ == 0)
        for (GameObject* root : roots)
            if (root->activeInHierarchy() && !root->destroyPending_) PropagateActive(*root, true);
    return roots.empty() ? nullptr : roots.front();
}

GameObject* World::InstantiateResource(std::string_view resourcePath, Transform* parent,
                                       std::vector<std::string>* errors) {
    auto report = [&](std::string message) {
        LogError("Template", message);
        if (errors) errors->push_back(std::move(message));
        return nullptr;
    };
    auto text = resources().LoadText(resourcePath);
    if (!text) return report("no template at \"" + std::string(resourcePath) + "\"");
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) return report("template \"" + std::string(resourcePath) + "\" is not valid JSON");
    return Instantiate(json, parent, errors);
}

// ---- scenes ---------------------------------------------------------------------------------

void World::RegisterScene(std::string name, SceneBuilder builder) { sceneBuilders_[std::move(name)] = std::move(builder); }

Scene* World::GetSceneByName(std::string_view name) const {
    for (auto& s : scenes_)
        if (s->loaded_ && s->name_ == name) return s.get();
    return nullptr;
}

std::vector<Scene*> World::loadedScenes() const {
    std::vector<Scene*> list;
    for (auto& s : scenes_)
        if (s->loaded_ && s.get() != dontDestroyOnLoad_) list.push_back(s.get());
    return list;
}

Scene& World::BuildScene(const std::string& name, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single)
        for (auto& s : scenes_)
            if (s.get() != dontDestroyOnLoad_ && s->loaded_) {
                s->loaded_ = false;
                for (GameObject* root : std::vector<GameObject*>(s->roots_)) Destroy(*root);
            }
    scenes_.push_back(std::make_unique<Scene>(nextSceneHandle_++, name));
    Scene& scene = *scenes_.back();
    Scene* previousActive = activeScene_;
    activeScene_ = &scene;  // new objects of the builder land in this scene
    sceneBuilders_.at(name)(*this, scene);
    if (mode == LoadSceneMode::Additive && previousActive && previousActive->loaded_) activeScene_ = previousActive;
    return scene;
}

Scene* World::LoadScene(std::string_view name, LoadSceneMode mode) {
    std::string key(name);
    if (!sceneBuilders_.count(key)) {
        LogError("World", "no scene named \"" + key + "\"");
        return nullptr;
    }
    return &BuildScene(key, mode);
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    std::string key(name);
    if (!sceneBuilders_.count(key)) {
        LogError("World", "no scene named \"" + key + "\"");
        op->done_ = true;
        return op;
    }
    sceneOperations_.push_back({op, key, mode, 0});
    return op;
}

std::shared_ptr<AsyncOperation> World::UnloadSceneAsync(Scene& scene) {
    auto op = std::make_shared<AsyncOperation>();
    sceneOperations_.push_back({op, scene.name_, LoadSceneMode::Single, scene.handle_});
    return op;
}

void World::ProgressSceneOperations() {
    auto ops = std::move(sceneOperations_);
    sceneOperations_.clear();
    for (auto& o : ops) {
        if (o.sceneHandle != 0) {  // unload
            for (auto& s : scenes_)
                if (s->handle_ == o.sceneHandle && s->loaded_) {
                    s->loaded_ = false;
                    for (GameObject* root : std::vector<GameObject*>(s->roots_)) Destroy(*root);
                }
            o.op->progress_ = 1;
            o.op->done_ = true;
            continue;
        }
        if (o.op->progress_ < 0.9f - 1e-4f) {
            o.op->progress_ = std::min(0.9f, o.op->progress_ + kAsyncLoadStep);
            sceneOperations_.push_back(std::move(o));
            continue;
        }
        BuildScene(o.name, o.mode);
        o.op->progress_ = 1;
        o.op->done_ = true;
    }
}

}  // namespace engine
