/*
 * Builds scenes from JSON templates in a headless world and checks that the template fields arrive
 * on the physics components, then casts lines through the result. Both tests register the physics
 * components before they instantiate anything, so that the type names in the JSON can be resolved.
 * Problems in a template come back as text in the error list passed to Instantiate. No step is
 * run, so the getters and linecasts show the state right after instantiation.
 */
#include "engine/physics/PhysicsComponents.h"

#include <gtest/gtest.h>

#include "engine/physics/ChainCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/Rigidbody.h"
#include "support/HeadlessWorld.h"

namespace {

TEST(PhysicsComponentsTest, TemplatesDeclareBodiesAndColliders) {
    engine::RegisterPhysicsComponents();
    testsupport::HeadlessWorld headless;
    auto tmpl = nlohmann::json::parse(R"({
        "name": "Level",
        "children": [
            {"name": "Player", "position": [0, 0, 0], "components": [
                {"type": "Rigidbody", "bodyType": "Kinematic", "mass": 2, "freezeRotation": true},
                {"type": "CircleCollider", "radius": 0.5, "isTrigger": true}]},
            {"name": "Rock", "position": [3, 0, 0], "components": [
                {"type": "PolygonCollider", "points": [[0, -1], [1, 0], [0, 1]], "bounciness": 0.5}]},
            {"name": "Rim", "components": [
                {"type": "ChainCollider", "points": [[-5, -5], [5, -5], [5, 5], [-5, 5]], "loop": true}]},
            {"name": "Crate", "position": [-3, 0, 0], "components": [
                {"type": "BoxCollider", "size": [2, 2, 1], "center": [0, 1, 0], "enabled": false}]}
        ]})");
    std::vector<std::string> errors;
    engine::GameObject* level = headless.world().Instantiate(tmpl, nullptr, &errors);
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);

    auto* body = headless.world().Find("Level/Player")->GetComponent<engine::Rigidbody>();
    EXPECT_EQ(body->bodyType(), engine::BodyType::Kinematic);
    EXPECT_EQ(body->mass(), 2);
    EXPECT_TRUE(body->freezeRotation());
    auto* circle = headless.world().Find("Level/Player")->GetComponent<engine::CircleCollider>();
    EXPECT_TRUE(circle->isTrigger());
    EXPECT_EQ(circle->radius(), 0.5f);
    // The circle finds the Rigidbody on its own object as soon as the template is instantiated,
    // with no step in between.
    EXPECT_EQ(circle->attachedRigidbody(), body);
    EXPECT_EQ(headless.world().Find("Level/Rock")->GetComponent<engine::Collider>()->bounciness(), 0.5f);
    EXPECT_TRUE(headless.world().Find("Level/Rim")->GetComponent<engine::ChainCollider>()->loop());

    engine::RaycastHit hit;
    // The cast starts inside the Player's circle, but that is a trigger and Ignore leaves it out.
    // Going right, the Rock's flat side at x = 3 comes before the Rim's side at x = 5.
    ASSERT_TRUE(engine::Physics::Linecast({0, 0, 0}, {10, 0, 0}, engine::kAllLayers, hit, engine::QueryTriggers::Ignore));
    EXPECT_EQ(hit.collider->name(), "Rock");
    // The Rim's left side, from (-5, 5) back to (-5, -5), is the segment that joins the last point
    // to the first. It exists because loop is true, so this hit also shows that the chain was
    // closed.
    ASSERT_TRUE(engine::Physics::Linecast({0, 0, 0}, {-10, 0, 0}, engine::kAllLayers, hit, engine::QueryTriggers::Ignore));
    EXPECT_EQ(hit.collider->name(), "Rim");  // the crate is disabled
}

TEST(PhysicsComponentsTest, UnknownBodyTypeIsReported) {
    engine::RegisterPhysicsComponents();
    testsupport::HeadlessWorld headless;
    std::vector<std::string> errors;
    headless.world().Instantiate(nlohmann::json::parse(R"({"components": [{"type": "Rigidbody", "bodyType": "Floaty"}]})"),
                                 nullptr, &errors);
    // The count is asserted because the next line indexes the list.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("bodyType"), std::string::npos);
}

}  // namespace
