/*
 * Checks that a {levelID} placeholder is filled from the game manager as long as the scene's
 * resolver component is enabled.
 */
#include "game/localization/LocalizationVariableResolver.h"

#include <gtest/gtest.h>

#include "game/GameSceneFixture.h"
#include "game/localization/TextLocalization.h"

namespace {
using game::TextLocalization;

class LocalizationVariableResolverTest : public testsupport::GameSceneFixture {};

TEST_F(LocalizationVariableResolverTest, LevelIdIsTheTemplateIndexBeingPlayedWhileTheSceneHasTheResolver) {
    StartGame();
    gm().levelID = 3;
    // Nothing supplies {other}, so it becomes empty and leaves the space before the full stop.
    EXPECT_EQ(TextLocalization::ResolveVariables("template {levelID}, {other}.", {}), "template 3, .");

    auto* resolver = world().FindObjectOfType<game::LocalizationVariableResolver>();
    ASSERT_NE(resolver, nullptr);
    // Disabling the component is enough to withdraw its value.
    resolver->SetEnabled(false);
    EXPECT_EQ(TextLocalization::ResolveVariables("template {levelID}", {}), "template ");
}

}  // namespace
