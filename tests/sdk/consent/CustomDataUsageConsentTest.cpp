/*
 * Instantiates the packaged consent prompt in a headless world, presses its OK button and checks
 * that the answer is stored at once, while the dismissal callback waits for the closing animation.
 */
#include "sdk/consent/CustomDataUsageConsent.h"

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/render/RenderComponents.h"
#include "sdk/consent/DataUsageConsentManager.h"
#include "sdk/core/lifecycle/SdkSingletons.h"
#include "support/HeadlessWorld.h"

namespace {
using namespace BrenmoorGames::ConsentModule;

// The packaged prompt, as the consent manager makes it.
TEST(CustomDataUsageConsentTest, ConfirmingRecordsYesAndTheEndOfTheClosingAnimationReportsTheDismissal) {
    testsupport::HeadlessWorld headless;
    // Declared after the world, so it is destroyed first and the singletons are reset while the
    // world still exists. It also runs when an ASSERT leaves the test early.
    struct ResetSingletons {
        ~ResetSingletons() { testsupport::SdkSingletons::Reset(); }
    } resetAtEnd;  // the manager's stored-answer write made its singletons
    auto& world = headless.world();
    engine::RegisterRenderComponents();
    engine::ComponentRegistry::Register<CustomDataUsageConsent>(CustomDataUsageConsent::kTypeName);
    engine::GameObject* prompt = world.InstantiateResource("Panels/ConsentPrompt");
    ASSERT_NE(prompt, nullptr);
    auto* view = prompt->GetComponent<CustomDataUsageConsent>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->okButton.Get(), nullptr);
    ASSERT_NE(view->popupAnimator.Get(), nullptr);
    int dismissed = 0;
    view->Set(DataUsageConsentConfig{});
    view->OnPromptDismissed = [&] { ++dismissed; };
    headless.Step();

    view->okButton.Get()->onClick.Invoke();
    EXPECT_EQ(world.prefs().GetInt("userConsent", 0), 1);
    EXPECT_EQ(dismissed, 0) << "only once the closing animation has ended";
    // The limit of 240 frames makes a callback that never comes fail the test instead of hanging
    // it.
    for (int i = 0; i < 240 && dismissed == 0; ++i) headless.Step();
    EXPECT_EQ(dismissed, 1);
}

}  // namespace
