/*
 * Destroys an object while references to it and its component are held, then reuses its slot, to
 * show that a reference goes absent and stays so.
 */
#include "engine/core/Ref.h"

#include <gtest/gtest.h>

#include "support/HeadlessWorld.h"

namespace {

struct Marker : engine::Component {};

TEST(RefTest, DestroyedObjectReadsAsAbsentEvenWhenItsSlotIsReused) {
    testsupport::HeadlessWorld headless;
    auto& world = headless.world();
    engine::GameObject& first = world.CreateGameObject("first");
    engine::Ref<engine::GameObject> toObject = &first;
    engine::Ref<Marker> toComponent = &first.AddComponent<Marker>();
    engine::ObjectId oldId = first.id();

    world.Destroy(first);
    // Destruction completes at the end of a frame, so the references are checked after a step.
    headless.Step();
    EXPECT_EQ(toObject.Get(), nullptr);
    EXPECT_EQ(toComponent.Get(), nullptr);
    EXPECT_FALSE(toObject);

    // The freed slot is handed out again with a new generation.
    engine::GameObject& second = world.CreateGameObject("second");
    // With the index equal, the generation alone keeps `toObject` from finding the second object.
    EXPECT_EQ(second.id().index, oldId.index);
    EXPECT_NE(second.id().generation, oldId.generation);
    EXPECT_EQ(toObject.Get(), nullptr);
}

TEST(RefTest, DefaultRefIsAbsent) {
    engine::Ref<engine::GameObject> none;
    EXPECT_EQ(none.Get(), nullptr);
}

}  // namespace
