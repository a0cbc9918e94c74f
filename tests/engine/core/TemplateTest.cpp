/*
 * Builds object trees from JSON templates in a headless world and checks the objects, their
 * references and the problems reported. Instantiate takes a template, an optional parent and a
 * list for problems; a bad part is reported there while the rest is still built. Pointer
 * components carry the references, which are paths within a template. A second fixture writes
 * template files to a temporary folder, so that nodes can include them by "instance". The last
 * tests push nesting and object counts past the builder's limits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/TemplateBuilder.h"
#include "engine/core/World.h"
#include "engine/platform/PlatformLog.h"
#include "support/HeadlessWorld.h"
#include "support/TempDir.h"

namespace {

using engine::Ref;

// Holds a reference to an object and one to a component of its own type, so both ways of resolving
// a path are covered.
struct Pointer : engine::Component {
    Ref<engine::GameObject> target;
    Ref<Pointer> peer;
    float speed = 1;
    bool targetSetAtAwake = false;
    template <class V>
    void Describe(V& v) {
        v.Field("target", target);
        v.Field("peer", peer);
        v.Field("speed", speed);
    }
    // Records whether the reference was already resolved when Awake ran; looking later could not
    // tell the order.
    void Awake() override { targetSetAtAwake = target.Get() != nullptr; }
};

class TemplateTest : public ::testing::Test {
protected:
    // Templates name component types by string, so the type must be registered before a template
    // is built.
    static void SetUpTestSuite() { engine::ComponentRegistry::Register<Pointer>("Pointer"); }
    testsupport::HeadlessWorld headless;
    engine::World& world = headless.world();
};

TEST_F(TemplateTest, BuildsTheTreeUnderTheParentAndResolvesReferencesBeforeAwake) {
    auto tmpl = nlohmann::json::parse(R"({
        "name": "Root", "tag": "Level", "position": [1, 2, 0],
        "components": [{"type": "Pointer", "target": "Arm/Hand", "peer": "Arm", "speed": 2.5}],
        "children": [{"name": "Arm", "position": [0, 1, 0],
                      "components": [{"type": "Pointer", "target": ""}],
                      "children": [{"name": "Hand", "active": false}]}]
    })");
    auto& parent = world.CreateGameObject("Parent");
    // The parent is moved away from the origin so that the world position checked at the end
    // includes it.
    parent.transform().localPosition = {10, 0, 0};
    std::vector<std::string> errors;
    engine::GameObject* root = world.Instantiate(tmpl, &parent.transform(), &errors);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(root->tag, "Level");
    EXPECT_EQ(root->transform().parent(), &parent.transform());

    auto* pointer = root->GetComponent<Pointer>();
    ASSERT_NE(pointer, nullptr);
    EXPECT_FLOAT_EQ(pointer->speed, 2.5f);
    EXPECT_TRUE(pointer->targetSetAtAwake);
    engine::GameObject* hand = pointer->target.Get();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->name, "Hand");
    EXPECT_FALSE(hand->activeSelf());
    // A component reference is written as the path of an object, here "Arm", and yields the
    // Pointer on that object.
    EXPECT_EQ(pointer->peer.Get(), root->transform().Find("Arm")->gameObject().GetComponent<Pointer>());
    EXPECT_EQ(pointer->peer->target.Get(), root);  // "" is the template root
    // Sums the local positions up the tree: x is 10 + 1 + 0 and y is 0 + 2 + 1; Hand gives no
    // position and adds nothing.
    EXPECT_EQ(hand->transform().position(), (engine::Vec3{11, 3, 0}));
}

TEST_F(TemplateTest, ReportsUnknownTypesBadFieldsAndDanglingReferences) {
    auto tmpl = nlohmann::json::parse(R"({
        "name": "Root",
        "components": [{"type": "Nope"}, {"type": "Pointer", "speed": "fast", "target": "Missing"}]
    })");
    std::vector<std::string> errors;
    engine::GameObject* root = world.Instantiate(tmpl, nullptr, &errors);
    ASSERT_NE(root, nullptr);
    // One problem for the unknown type, one for the bad speed and one for the target that is not
    // found. The indexed checks below also fix their order.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("Nope"), std::string::npos);
    EXPECT_NE(errors[1].find("speed"), std::string::npos);
    EXPECT_NE(errors[2].find("Missing"), std::string::npos);
}

TEST_F(TemplateTest, MisspeltMembersAreWarnedWithTheirPathAndTheTreeStillBuilds) {
    auto tmpl = nlohmann::json::parse(R"({
        "name": "Root", "positon": [1, 0, 0],
        "components": [{"type": "Pointer", "sped": 2, "speed": 3}],
        "children": [{"name": "Arm", "chidren": [], "components": [{"type": "Pointer", "enabeld": false}]}]
    })");
    // Captures the platform log, as problems go there as well as into the list.
    engine::PlatformLog::ScopedCapture log;
    std::vector<std::string> problems;
    engine::GameObject* root = world.Instantiate(tmpl, nullptr, &problems);
    ASSERT_NE(root, nullptr);
    // A path joins objects with "/", sets a component off with ":" and a member with ".". A node's
    // own members come first, then its components, then its children.
    EXPECT_EQ(problems, (std::vector<std::string>{"Root.positon: unknown member", "Root:Pointer.sped: unknown member",
                                                  "Root/Arm.chidren: unknown member",
                                                  "Root/Arm:Pointer.enabeld: unknown member"}));
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "Root:Pointer.sped: unknown member"));
    EXPECT_FALSE(log.Contains(engine::LogSeverity::Error, "unknown member"));
    // The misspelt member next to it did not stop "speed" from being read.
    EXPECT_FLOAT_EQ(root->GetComponent<Pointer>()->speed, 3);
    EXPECT_TRUE(root->transform().Find("Arm")->gameObject().GetComponent<Pointer>()->enabled());
}

// Type errors in the members that the builder reads itself must become problems, since an
// exception would lose the whole tree.
TEST_F(TemplateTest, WrongTypedBuilderMembersAreReportedInsteadOfThrown) {
    auto tmpl = nlohmann::json::parse(R"({
        "name": "Root", "tag": 5, "layer": 99, "active": "yes", "children": {"name": "NotAList"},
        "components": [{"type": "Pointer", "enabled": "no"}, 7, {"type": 3}]
    })");
    std::vector<std::string> problems;
    engine::GameObject* root = nullptr;
    ASSERT_NO_THROW(root = world.Instantiate(tmpl, nullptr, &problems));
    ASSERT_NE(root, nullptr);
    // The order and the full wording are left open: each prefix has to start some problem in the
    // list.
    for (const char* path : {"Root.tag:", "Root.layer:", "Root.active:", "Root: \"children\"", "Root:Pointer.enabled:",
                             "Root: expected a component", "Root: unknown component type 3"})
        EXPECT_NE(std::find_if(problems.begin(), problems.end(),
                               [&](const std::string& p) { return p.rfind(path, 0) == 0; }),
                  problems.end())
            << path << " in " << ::testing::PrintToString(problems);
    // A rejected value leaves the default: the tag is "Untagged" and the object stays active.
    EXPECT_EQ(root->tag, "Untagged");
    EXPECT_TRUE(root->activeSelf());
    EXPECT_EQ(root->transform().childCount(), 0u);
}

// An array at the top makes several roots. Paths then begin with a root's name, and A can refer to
// B although B is listed after it.
TEST_F(TemplateTest, SceneTemplateListsSeveralRootsReferencingEachOther) {
    auto tmpl = nlohmann::json::parse(R"([
        {"name": "A", "components": [{"type": "Pointer", "target": "B/Inner"}]},
        {"name": "B", "children": [{"name": "Inner"}]}
    ])");
    std::vector<std::string> errors;
    world.Instantiate(tmpl, nullptr, &errors);
    EXPECT_TRUE(errors.empty());
    auto* a = world.Find("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetComponent<Pointer>()->target.Get(), world.Find("B/Inner"));
}

}  // namespace

namespace {

// Writes templates as files below a temporary folder, which is also the world's resource folder.
class TemplateInstanceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { engine::ComponentRegistry::Register<Pointer>("Pointer"); }
    void Write(const std::string& name, const std::string& json) {
        // A name such as "Prefabs/Creature" contains a folder, which must exist before the stream
        // can create the file.
        std::filesystem::create_directories((dir.path() / name).parent_path());
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement and can be read at once.
        std::ofstream(dir.path() / (name + ".json")) << json;
    }
    // Must stay above `headless`: members are initialised in order of declaration, and the world
    // is given this path.
    testsupport::TempDir dir;
    testsupport::HeadlessWorld headless{engine::PlayerPrefs::InMemory(), dir.path()};
    engine::World& world = headless.world();
};

TEST_F(TemplateInstanceTest, BuildsTheIncludedTreeWithItsOwnReferencesAndOverrides) {
    Write("Prefabs/Creature", R"({"name": "Creature", "position": [1, 1, 0],
        "components": [{"type": "Pointer", "target": "Body"}],
        "children": [{"name": "Body", "components": [{"type": "Pointer", "target": ""}]}]})");
    std::vector<std::string> errors;
    auto* root = world.Instantiate(nlohmann::json::parse(R"({"name": "Level", "children": [
        {"name": "Player", "instance": "Prefabs/Creature", "position": [0, -7, 0]},
        {"name": "Watcher", "components": [{"type": "Pointer", "target": "Player/Body"}]}]})"), nullptr, &errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    auto* player = root->transform().Find("Player");
    ASSERT_NE(player, nullptr);
    // The instance node's position replaces the [1, 1, 0] of the included root; they are not
    // added.
    EXPECT_EQ(player->localPosition, (engine::Vec3{0, -7, 0}));
    auto* body = player->Find("Body");
    ASSERT_NE(body, nullptr);
    auto* creature = player->gameObject().GetComponent<Pointer>();
    EXPECT_EQ(creature->target.Get(), &body->gameObject());  // relative to the included root
    EXPECT_TRUE(creature->targetSetAtAwake);
    // "" inside the included template means the included root, now named Player, and not Level.
    EXPECT_EQ(body->gameObject().GetComponent<Pointer>()->target.Get(), &player->gameObject());
    // The outer template can reach into the included tree, by the name the instance node gave it.
    EXPECT_EQ(root->transform().Find("Watcher")->gameObject().GetComponent<Pointer>()->target.Get(),
              &body->gameObject());
}

TEST_F(TemplateInstanceTest, ProblemsOfAnIncludedTemplateNameItAndTheInstanceNode) {
    Write("Prefabs/Creature", R"({"name": "Creature", "components": [{"type": "Pointer", "sped": 2}]})");
    std::vector<std::string> problems;
    world.Instantiate(nlohmann::json::parse(R"({"name": "Level", "children": [
        {"name": "Player", "instance": "Prefabs/Creature", "components": []}]})"), nullptr, &problems);
    // A problem inside the included template is prefixed with the including node and the
    // template's name, while one on the instance node itself has a plain path.
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "Level from Prefabs/Creature: Creature:Pointer.sped: unknown member",
                            "Level/Player.components: unknown member",  // an instance node builds nothing of its own
                        }));
}

TEST_F(TemplateInstanceTest, MissingAndSelfIncludingTemplatesAreReported) {
    Write("Prefabs/Loop", R"({"name": "Loop", "children": [{"name": "Again", "instance": "Prefabs/Loop"}]})");
    for (const char* path : {"Prefabs/Missing", "Prefabs/Loop"}) {
        std::vector<std::string> errors;
        nlohmann::json tmpl = {{"name", "Level"}, {"children", {{{"name", "X"}, {"instance", path}}}}};
        // A failed include does not fail the outer template: the root is still returned, and the
        // failure is in the list.
        EXPECT_NE(world.Instantiate(tmpl, nullptr, &errors), nullptr);
        EXPECT_FALSE(errors.empty()) << path;
    }
}

}  // namespace

namespace {

/// A chain of `depth` nested children under one root, built without recursion.
nlohmann::json Chain(int depth) {
    nlohmann::json root = {{"name", "Root"}};
    // Points at the node to extend. Each pass adds a child and steps into it; the nodes above are
    // not changed again, so the pointer stays valid.
    nlohmann::json* at = &root;
    for (int i = 0; i < depth; ++i) {
        (*at)["children"] = nlohmann::json::array({{{"name", "N"}}});
        at = &(*at)["children"][0];
    }
    return root;
}

// Counts levels below `t` by following first children, which is enough for a chain. A loop keeps
// the stack flat however deep the tree is.
int Depth(const engine::Transform& t) {
    int deepest = 0;
    for (const engine::Transform* c = &t; c->childCount() > 0; c = c->GetChild(0)) ++deepest;
    return deepest;
}

TEST_F(TemplateTest, ChildrenBeyondTheDepthLimitAreLeftOutAndReported) {
    // The first depth is exactly at the limit and must build whole without a problem; the others
    // are far past it and would show a builder that recurses through the entire input.
    for (int depth : {engine::TemplateBuilder::kMaxDepth, 10'000, 100'000}) {
        std::vector<std::string> problems;
        engine::GameObject* root = world.Instantiate(Chain(depth), nullptr, &problems);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(Depth(root->transform()), std::min(depth, engine::TemplateBuilder::kMaxDepth)) << depth;
        if (depth > engine::TemplateBuilder::kMaxDepth) {
            // The cut is reported once, where it happens, and not for each child left out.
            ASSERT_EQ(problems.size(), 1u) << depth;
            EXPECT_EQ(problems[0].rfind("Root/N/N/", 0), 0u) << problems[0];
            EXPECT_NE(problems[0].find(": children nested more than 64 deep are left out"), std::string::npos);
        } else {
            EXPECT_TRUE(problems.empty()) << problems.front();
        }
        // Removes this tree before the next depth is tried; the step carries the destruction out.
        world.Destroy(*root);
        headless.Step();
    }
}

TEST_F(TemplateTest, DeeplyNestedValuesInMessagesAreNamedNotWritten) {
    nlohmann::json tmpl = {{"name", "Root"}, {"components", {{{"type", nlohmann::json::array()}}}}};
    nlohmann::json* at = &tmpl["components"][0]["type"];
    // Each pass puts an array inside the last one, so "type" ends up nested 100,000 deep.
    for (int i = 0; i < 100'000; ++i) at = &at->emplace_back(nlohmann::json::array());
    std::vector<std::string> problems;
    world.Instantiate(tmpl, nullptr, &problems);
    // The message gives the kind of value, "an array", as writing it out would follow all of that
    // nesting.
    EXPECT_EQ(problems, (std::vector<std::string>{"Root: unknown component type an array"}));
}

TEST_F(TemplateInstanceTest, SelfIncludingTemplatesStopAtTheObjectLimit) {
    // Ten copies of itself per level would be 10^8 objects within the nesting limit.
    nlohmann::json children = nlohmann::json::array();
    // Each copy includes the same file again, so the objects grow tenfold with each level.
    for (int i = 0; i < 10; ++i) children.push_back({{"name", "Copy"}, {"instance", "Prefabs/Swarm"}});
    Write("Prefabs/Swarm", nlohmann::json{{"name", "Swarm"}, {"children", children}}.dump());
    std::vector<std::string> problems;
    engine::GameObject* root = world.InstantiateResource("Prefabs/Swarm", nullptr, &problems);
    ASSERT_NE(root, nullptr);
    int objects = 0;
    world.objects().ForEachObject([&](engine::GameObject&) { ++objects; });
    // The world held no objects before, so the count is exactly what the builder made before it
    // stopped.
    EXPECT_EQ(objects, engine::TemplateBuilder::kMaxNodes);
    const auto limit = std::count_if(problems.begin(), problems.end(), [](const std::string& p) {
        return p.find("more than 10000 objects in one template; the rest are left out") != std::string::npos;
    });
    // Many branches are still open when the limit is reached, yet it is reported a single time.
    EXPECT_EQ(limit, 1) << ::testing::PrintToString(problems);
    EXPECT_NE(problems.front().find("from Prefabs/Swarm"), std::string::npos) << problems.front();
}

}  // namespace
