/*
 * Checks that a permission request shown as a dialog is answered by the player's tap and not by
 * the profile. The tap happens in world frames and closes the dialog, but the status changes only
 * once the driven clock lets the service's thread take the answer. Both steps are therefore
 * needed, in that order.
 */
#include "outside/notifications/PermissionDialog.h"

#include <gtest/gtest.h>

#include "engine/render/RectTransform.h"
#include "engine/render/RenderComponents.h"
#include "outside/notifications/DevNotificationService.h"
#include "support/HeadlessWorld.h"
#include "support/TempDir.h"

namespace {
using BrenmoorGames::NotaraModule::PermissionStatus;
using outside::DevNotificationService;

// The service drawing its packaged permission dialog in a headless world; the player taps
// with scripted touches. Without the dialog the profile would answer Allowed.
class PermissionDialogTest : public ::testing::Test {
protected:
    PermissionDialogTest() { engine::RegisterRenderComponents(); }

    testsupport::HeadlessWorld headless_;
    testsupport::TempDir folder_;
    std::shared_ptr<outside::OutsideClock> clock_ = outside::OutsideClock::Driven();
};

TEST_F(PermissionDialogTest, TheRequestWaitsForThePlayersChoiceWhichTheServiceTakesOnItsThread) {
    const struct {
        const char* button;
        PermissionStatus answer;
    } cases[] = {{"Window/AllowButton", PermissionStatus::Allowed}, {"Window/DontAllowButton", PermissionStatus::Denied}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // A stored answer would outrank the new request, so the first case's file must go before
        // the second begins. Removing a file that isn't there is no error.
        std::filesystem::remove(folder_.path() / outside::NotificationStore::kFileName);
        // The profile answers Allowed in both cases, so Denied can come only from the button.
        DevNotificationService fresh({.answer = PermissionStatus::Allowed}, folder_.path(), nullptr, std::mt19937_64(1), clock_);
        fresh.ShowDialogsIn(&headless_.world());
        fresh.RequestPermission();
        headless_.Step();
        clock_->Advance(clock_->Now() + 5);
        EXPECT_EQ(fresh.GetPermissionStatus(), PermissionStatus::RequestPending) << "the dialog waits, not the profile";
        engine::GameObject* dialog = fresh.dialog()->openDialog();
        ASSERT_NE(dialog, nullptr);
        auto* button = dialog->transform().Find(c.button);
        ASSERT_NE(button, nullptr);
        const engine::Vec2 at = engine::RectTransform::ScreenRect(button->gameObject()).center();
        // The touch starts in the next frame and ends in the one after; three steps cover both.
        const int frame = static_cast<int>(headless_.world().clock.frameCount() + 1);
        headless_.script().TouchDown(frame, 0, at);
        headless_.script().TouchUp(frame + 1, 0, at);
        headless_.Step(3);
        EXPECT_EQ(fresh.dialog()->openDialog(), nullptr) << "the dialog closes";
        clock_->Advance(clock_->Now() + 1);
        EXPECT_EQ(fresh.GetPermissionStatus(), c.answer);
    }
}

}  // namespace
