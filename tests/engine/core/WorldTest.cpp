/*
 * Pins down the order in which a world calls its components and systems, and when creation,
 * activation, destruction, scene loads and routines take effect. Recorder components and
 * LoggingSystem write to one static log, which Take returns and empties, so each expectation
 * covers just the calls made since the last Take. The tests differ on purpose in whether they call
 * headless.Step() before checking: a check without it demands an immediate effect, a check after
 * it allows one deferred to the frame. The preference tests check that a pause and a quit save
 * what was changed.
 */
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/HeadlessWorld.h"
#include "support/SyncCountingVfs.h"
#include "support/TempDir.h"

namespace {

using engine::Component;
using engine::GameObject;

// Records every callback with the name of its object.
class Recorder : public Component {
public:
    // Static, so the entries outlive the components that wrote them; OnDestroy calls can be read
    // after their objects are gone. It also outlives a test, which is why SetUp clears it.
    static inline std::vector<std::string> log;
    void Awake() override { log.push_back(name() + ".Awake"); }
    void OnEnable() override { log.push_back(name() + ".OnEnable"); }
    void Start() override { log.push_back(name() + ".Start"); }
    void Update() override { log.push_back(name() + ".Update"); }
    void LateUpdate() override { log.push_back(name() + ".LateUpdate"); }
    void OnDisable() override { log.push_back(name() + ".OnDisable"); }
    void OnDestroy() override { log.push_back(name() + ".OnDestroy"); }
};

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { Recorder::log.clear(); }
    // Emptying the log while returning it also serves to discard the calls of a test's
    // preparation.
    std::vector<std::string> Take() { return std::exchange(Recorder::log, {}); }
    testsupport::HeadlessWorld headless;
    // Bound to headless, so it has to be declared after it: members are initialised in the order
    // of declaration.
    engine::World& world = headless.world();
};

TEST_F(WorldTest, LifecycleRunsInOrderAndStartWaitsForTheNextFrame) {
    // Awake and OnEnable run inside AddComponent, before any frame. Start waits for the next frame
    // and comes once, just before the first Update.
    world.CreateGameObject("A").AddComponent<Recorder>();
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    headless.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Start", "A.Update", "A.LateUpdate"}));
    headless.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Update", "A.LateUpdate"}));
}

TEST_F(WorldTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        bool spawned = false;
        void Update() override {
            // std::exchange returns the old flag: false in the first Update, which spawns, and
            // true from then on, so there is exactly one child.
            if (!std::exchange(spawned, true)) gameObject().world().CreateGameObject("Child").AddComponent<Recorder>();
        }
    };
    world.CreateGameObject("S").AddComponent<Spawner>();
    headless.Step();
    // The child was added in the middle of a frame and gets no Start, Update or LateUpdate in it,
    // only the two calls made by AddComponent.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Child.Awake", "Child.OnEnable"}));
    headless.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Child.Start", "Child.Update", "Child.LateUpdate"}));
}

TEST_F(WorldTest, DestructionIsDeferredToTheEndOfTheFrame) {
    GameObject& a = world.CreateGameObject("A");
    a.AddComponent<Recorder>();
    GameObject& child = world.CreateGameObject("Child", &a.transform());
    child.AddComponent<Recorder>();
    headless.Step();
    // Drops the calls of the first frame, so the log read later starts with the frame of the
    // destruction.
    Take();

    // Looks at its victim twice in one frame: after Destroy the reference must still resolve,
    // while a search by name must already miss it. The flag keeps the result for the test to read
    // after the frame.
    struct Killer : Component {
        engine::Ref<GameObject> victim;
        bool sawVictimAfterDestroy = false;
        void Update() override {
            if (auto* v = victim.Get()) {
                gameObject().world().Destroy(*v);
                // Still there for the rest of the frame, but no longer found.
                sawVictimAfterDestroy = victim.Get() != nullptr && gameObject().world().Find("A") == nullptr;
            }
        }
    };
    auto& killer = world.CreateGameObject("K").AddComponent<Killer>();
    killer.victim = &a;
    headless.Step();  // killer starts and destroys A in its first Update
    EXPECT_TRUE(killer.sawVictimAfterDestroy);
    // Once the frame is over the reference gives null, though nobody reset it.
    EXPECT_FALSE(killer.victim.Get());
    auto log = Take();
    // Guards the iterator arithmetic below, which needs four entries. Ordinary callbacks of the
    // same frame may stand before them and are not compared.
    ASSERT_GE(log.size(), 4u) << ::testing::PrintToString(log);
    // Disable callbacks of the whole subtree first, then destroy callbacks, parents first.
    std::vector<std::string> tail(log.end() - 4, log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"A.OnDisable", "Child.OnDisable", "A.OnDestroy", "Child.OnDestroy"}));
}

TEST_F(WorldTest, DeactivationDisablesSubtreeAndReactivationEnablesIt) {
    GameObject& parent = world.CreateGameObject("P");
    GameObject& child = world.CreateGameObject("C", &parent.transform());
    child.AddComponent<Recorder>();
    headless.Step();
    Take();
    // Only the parent is switched off; the child must follow through the hierarchy.
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    headless.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"C.OnDisable"}));
    parent.SetActive(true);
    headless.Step();
    // No second Start: a component starts once in its life, however often it is enabled again.
    EXPECT_EQ(Take(), (std::vector<std::string>{"C.OnEnable", "C.Update", "C.LateUpdate"}));
}

TEST_F(WorldTest, InactiveObjectAwakensOnlyWhenFirstActivated) {
    GameObject& go = world.CreateGameObject("A");
    go.SetActive(false);
    go.AddComponent<Recorder>();
    headless.Step();
    EXPECT_TRUE(Take().empty());
    // The object was inactive when the component was added, so Awake was held back. Activation
    // makes both calls at once, without a frame.
    go.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
}

TEST_F(WorldTest, SingleSceneLoadKeepsOnlyObjectsMarkedToSurvive) {
    world.RegisterScene("One", [](engine::World& w, engine::Scene&) { w.CreateGameObject("InOne"); });
    world.RegisterScene("Two", [](engine::World& w, engine::Scene&) { w.CreateGameObject("InTwo"); });
    world.LoadScene("One");
    GameObject& keeper = world.CreateGameObject("Keeper");
    world.DontDestroyOnLoad(keeper);
    world.LoadScene("Two");
    // The checks come after a frame, so the test does not demand that the old scene is gone when
    // LoadScene returns.
    headless.Step();
    EXPECT_EQ(world.Find("InOne"), nullptr);
    EXPECT_NE(world.Find("InTwo"), nullptr);
    // Compares addresses: the survivor must be the same object and not a new one of that name.
    EXPECT_EQ(world.Find("Keeper"), &keeper);
}

TEST_F(WorldTest, AdditiveAsyncLoadReportsProgressThenUnloadRemovesTheScene) {
    world.RegisterScene("Extra", [](engine::World& w, engine::Scene&) { w.CreateGameObject("InExtra"); });
    world.CreateGameObject("Base");
    auto op = world.LoadSceneAsync("Extra", engine::LoadSceneMode::Additive);
    std::vector<float> progress;
    // Collects one progress value per frame until the load is done. The last value must be 1 and
    // the one before it 0.9, so there is at least one frame in which the load is nearly ready but
    // not finished.
    while (!op->isDone()) {
        headless.Step();
        progress.push_back(op->progress());
    }
    EXPECT_GE(progress.size(), 2u);
    EXPECT_FLOAT_EQ(progress[progress.size() - 2], 0.9f);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    ASSERT_NE(world.Find("InExtra"), nullptr);
    EXPECT_NE(world.Find("Base"), nullptr);

    world.UnloadSceneAsync(*world.GetSceneByName("Extra"));
    headless.Step();
    EXPECT_EQ(world.Find("InExtra"), nullptr);
    EXPECT_EQ(world.GetSceneByName("Extra"), nullptr);
    EXPECT_NE(world.Find("Base"), nullptr);
}

TEST_F(WorldTest, RoutinesEndWhenTheirHostIsDestroyedOrDeactivated) {
    struct Ticker : Component {
        int ticks = 0;
        // Never returns by itself, so only the loss of its host can end it.
        engine::Routine Count() {
            for (;;) {
                ++ticks;
                co_await engine::NextFrame{};
            }
        }
    };
    auto& a = world.CreateGameObject("A").AddComponent<Ticker>();
    auto& b = world.CreateGameObject("B").AddComponent<Ticker>();
    a.StartRoutine(a.Count());
    b.StartRoutine(b.Count());
    headless.Step(2);
    // StartRoutine runs the body up to its first co_await, which gives the first tick, and the two
    // frames add one each: 1 + 2 = 3.
    EXPECT_EQ(a.ticks, 3);
    b.gameObject().SetActive(false);
    // Deactivation ends the routine at once, before any frame. Destruction is checked after a Step
    // because it is deferred to the end of the frame.
    EXPECT_EQ(world.routines.CountFor(&b), 0u);
    world.Destroy(a.gameObject());
    headless.Step();
    EXPECT_EQ(world.routines.CountFor(&a), 0u);
    EXPECT_EQ(b.ticks, 3);
    // An inactive object refuses new routines, as engines do.
    EXPECT_FALSE(b.StartRoutine(b.Count()));
}

// A system that logs its runs into the recorder's log and tells when it is gone.
template <engine::FramePhase Phase>
struct LoggingSystem : engine::WorldSystem {
    // Each instantiation of the template has its own statics, so the Before and After systems are
    // counted apart.
    static inline int made = 0;
    static inline bool alive = false;
    // The flag set here and cleared in the destructor is static, so it can still be read when the
    // system is gone.
    explicit LoggingSystem(engine::World&) {
        ++made;
        alive = true;
    }
    ~LoggingSystem() override { alive = false; }
    engine::FramePhase phase() const override { return Phase; }
    void Run() override { Recorder::log.push_back(Phase == engine::FramePhase::BeforeUpdate ? "Before" : "After"); }
};
using BeforeSystem = LoggingSystem<engine::FramePhase::BeforeUpdate>;
using AfterSystem = LoggingSystem<engine::FramePhase::AfterUpdate>;

TEST_F(WorldTest, SystemsAreMadeOnceAndRunAtTheirPhaseOfEveryFrame) {
    // The counts outlive a test, and WorldSystemsTest makes a BeforeSystem too, so they start from
    // zero here.
    BeforeSystem::made = AfterSystem::made = 0;
    // Made in the reverse of their phases: the phase decides when each runs.
    AfterSystem& after = world.GetSystem<AfterSystem>();
    EXPECT_EQ(&world.GetSystem<AfterSystem>(), &after);
    world.GetSystem<BeforeSystem>();
    world.CreateGameObject("A").AddComponent<Recorder>();
    Take();
    headless.Step(2);
    // In the first frame Start comes ahead of the Before system, and in both frames the After
    // system runs between Update and LateUpdate.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Start", "Before", "A.Update", "After", "A.LateUpdate", "Before",
                                                "A.Update", "After", "A.LateUpdate"}));
    EXPECT_EQ(BeforeSystem::made, 1);
    EXPECT_EQ(AfterSystem::made, 1);
}

TEST(WorldSystemsTest, SystemsOutliveTheObjectsOfTheirWorld) {
    struct Witness : Component {
        // Points outside the world, because the witness itself is destroyed together with the
        // world and could not be asked afterwards.
        bool* systemAliveAtDestroy = nullptr;
        void OnDestroy() override { *systemAliveAtDestroy = BeforeSystem::alive; }
    };
    bool seen = false;
    {
        testsupport::HeadlessWorld headless;
        headless.world().GetSystem<BeforeSystem>();
        headless.world().CreateGameObject("W").AddComponent<Witness>().systemAliveAtDestroy = &seen;
    }
    EXPECT_TRUE(seen);
    // The world has ended with the block above, and its systems with it.
    EXPECT_FALSE(BeforeSystem::alive);
}

// Past a pause the system may end the program without a word: what was saved is on the disk.
TEST(WorldPrefsTest, APauseAndTheQuitSaveThePreferencesAndWaitForTheDisk) {
    testsupport::TempDir dir;
    testsupport::SyncCountingVfs vfs;
    testsupport::HeadlessWorld headless(engine::PlayerPrefs::Open(dir.path() / "prefs.sqlite"));
    headless.prefs().SetInt("LevelID", 0);  // the file's first save makes it, syncing as it goes
    ASSERT_TRUE(headless.prefs().Save());
    ASSERT_TRUE(headless.prefs().Sync());
    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "quit" : "pause");
        // The values 1 and 2 both differ from what is stored before them. Setting an equal value
        // would count as no change and leave nothing to save.
        headless.prefs().SetInt("LevelID", quit ? 2 : 1);
        const int before = vfs.syncs();
        if (quit)
            headless.world().SendApplicationQuit();
        else
            headless.world().SendApplicationPause(true);
        EXPECT_FALSE(headless.prefs().HasUnsavedChanges());
        EXPECT_GT(vfs.syncs(), before);
    }
    const int before = vfs.syncs();
    headless.world().SendApplicationPause(false);
    EXPECT_EQ(vfs.syncs(), before) << "a resume has nothing to keep";
}

TEST_F(WorldTest, ApplicationQuitSavesThePreferences) {
    headless.prefs().SetInt("k", 3);
    ASSERT_TRUE(headless.prefs().HasUnsavedChanges());
    world.SendApplicationQuit();
    EXPECT_FALSE(headless.prefs().HasUnsavedChanges());
}

}  // namespace

TEST_F(WorldTest, ActiveInHierarchyFollowsSetActiveAndReparenting) {
    auto& a = world.CreateGameObject("A");
    auto& b = world.CreateGameObject("B", &a.transform());
    auto& c = world.CreateGameObject("C", &b.transform());
    auto& other = world.CreateGameObject("Other");
    auto flags = [&] { return std::vector<bool>{a.activeInHierarchy(), b.activeInHierarchy(), c.activeInHierarchy()}; };
    a.SetActive(false);
    EXPECT_EQ(flags(), (std::vector<bool>{false, false, false}));
    c.SetActive(false);
    a.SetActive(true);
    EXPECT_EQ(flags(), (std::vector<bool>{true, true, false}));  // C stays off by itself
    c.SetActive(true);
    other.SetActive(false);
    // B keeps its own active flag but now hangs under an inactive object, so B and C go dark while
    // A stays active.
    b.transform().SetParent(&other.transform());
    EXPECT_EQ(flags(), (std::vector<bool>{true, false, false}));
    auto& d = world.CreateGameObject("D", &c.transform());  // born under an inactive parent
    EXPECT_FALSE(d.activeInHierarchy());
    // As a root B depends on its own flag alone, so B, C and D are active again without a call to
    // SetActive.
    b.transform().SetParent(nullptr);
    EXPECT_EQ(flags(), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(d.activeInHierarchy());
}
