#include "engine/core/World.h"

#include <atomic>
#include <cassert>

#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/platform/PlatformLog.h"
#include "engine/time/WallClock.h"

namespace engine {
namespace {
std::atomic<World*> current{nullptr};  // read by OnMainThread from any thread
}  // namespace

World::World(Services services) : services_(services) {
    assert(!current && "one world at a time");
    current = this;
}

World::~World() {
    // Tear down as a quitting app does: every object gets its disable and destroy callbacks,
    // while the systems its components registered with still exist.
    objects_.DestroyAll();
    hooks_.clear();
    systemIndex_.clear();
    while (!systems_.empty()) systems_.pop_back();  // the last made may depend on earlier ones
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

void World::Step(double realDelta) {
    AssertMainThread();
    clock.Advance(realDelta);
    WallClock::FrameStepped(realDelta);
    input.BeginFrame();
    scenes_.Progress();
    objects_.StartPending();
    RunPhase(FramePhase::BeforeUpdate);
    objects_.RunPhase(&Component::Update);
    routines.Tick();
    RunPhase(FramePhase::AfterUpdate);
    objects_.RunPhase(&Component::LateUpdate);
    RunPhase(FramePhase::AfterLateUpdate);
    objects_.FlushDestroyed();
    RunPhase(FramePhase::EndOfFrame);
}

void World::RunPhase(FramePhase phase) {
    // Systems first, then hooks; either may add more of both, so walk by index.
    for (std::size_t i = 0; i < systems_.size(); ++i)
        if (systems_[i]->phase() == phase) systems_[i]->Run();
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

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
    AssertMainThread();
    return objects_.Create(std::move(name), parent);
}

void World::Destroy(GameObject& object) {
    AssertMainThread();
    objects_.Destroy(object);
}

void World::Destroy(Component& component) { objects_.Destroy(component); }

void World::SendApplicationPause(bool paused) {
    for (auto& ref : objects_.AllComponents())
        if (Component* c = ref.Get(); c && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
    // Past a pause the system may end the program at any time, without a word.
    if (paused) SaveDurably();
}

void World::SaveDurably() {
    if (!services_.prefs) return;
    services_.prefs->Save();
    services_.prefs->Sync();
}

void World::SendApplicationFocus(bool focused) {
    for (auto& ref : objects_.AllComponents())
        if (Component* c = ref.Get(); c && c->isActiveAndEnabled()) c->OnApplicationFocus(focused);
}

void World::SendApplicationQuit() {
    for (auto& ref : objects_.AllComponents())
        if (Component* c = ref.Get(); c && c->isActiveAndEnabled()) c->OnApplicationQuit();
    SaveDurably();
}

}  // namespace engine
