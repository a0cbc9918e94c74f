/*
 * Taps through the review sheet and checks that the flow ends when the player closes it, with the
 * same result for either button. The fixture requests a flow up front, so a test can launch
 * straight away with info_. Frames carry the taps to the sheet, and the driven clock then lets the
 * SDK's thread report the end.
 */
#include "outside/review/ReviewSheet.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/render/Button.h"
#include "engine/render/RectTransform.h"
#include "engine/render/RenderComponents.h"
#include "outside/common/Recorded.h"
#include "outside/review/DevReviewSdk.h"
#include "support/HeadlessWorld.h"

namespace {
using BrenmoorGames::RatovaModule::ReviewErrorCode;
using BrenmoorGames::RatovaModule::ReviewInfo;
using outside::DevReviewSdk;

// The substitute drawing its packaged review sheet in a headless world; the player taps with
// scripted touches. Headless, the profile would end the flow after 2 s with an error.
class ReviewSheetTest : public ::testing::Test {
protected:
    // The world is handed over before the manager is created and a flow launched. The request's
    // answer is due after 0.2 s, so advancing to 1 s makes sure it has arrived before info_ is
    // taken from it.
    ReviewSheetTest() : review_(SheetProfile(), std::mt19937_64(1), clock_) {
        engine::RegisterRenderComponents();
        review_.ShowDialogsIn(&headless_.world());
        manager_ = review_.CreateReviewManager();
        outsidetest::Recorded<ReviewInfo> requested;
        manager_->RequestReviewFlow([&](ReviewErrorCode, ReviewInfo info) { requested.Add(std::move(info)); });
        clock_->Advance(1);
        info_ = requested.First().value;
    }

    static DevReviewSdk::Profile SheetProfile() {
        DevReviewSdk::Profile profile;
        profile.latency = {0.2, 0};
        profile.sheetLatency = {2, 0};
        return profile;
    }

    // Null means that no sheet is open or that it has nothing at this path.
    engine::GameObject* InSheet(std::string_view path) {
        engine::GameObject* sheet = review_.sheet()->openSheet();
        if (!sheet) return nullptr;
        auto* found = sheet->transform().Find(path);
        return found ? &found->gameObject() : nullptr;
    }
    // Scripts a touch over the next two frames; the third step leaves time for the sheet to react.
    void Tap(std::string_view path) {
        engine::GameObject* target = InSheet(path);
        ASSERT_NE(target, nullptr) << path;
        const engine::Vec2 at = engine::RectTransform::ScreenRect(*target).center();
        const int frame = static_cast<int>(headless_.world().clock.frameCount() + 1);
        headless_.script().TouchDown(frame, 0, at);
        headless_.script().TouchUp(frame + 1, 0, at);
        headless_.Step(3);
    }
    // Also false when no sheet is open.
    bool SubmitEnabled() {
        engine::GameObject* submit = InSheet("Sheet/SubmitButton");
        return submit && submit->GetComponent<engine::Button>()->interactable;
    }

    testsupport::HeadlessWorld headless_;
    std::shared_ptr<outside::OutsideClock> clock_ = outside::OutsideClock::Driven();
    DevReviewSdk review_;
    std::shared_ptr<BrenmoorGames::RatovaModule::ReviewManager> manager_;
    ReviewInfo info_;
    outsidetest::Recorded<ReviewErrorCode> launched_;
};

// The same info_ serves both launches. The second round also shows that a new sheet starts without
// the stars of the last one, since its submit button is disabled again.
TEST_F(ReviewSheetTest, EitherButtonClosesTheSheetAndTheFlowCompletesWithoutSayingWhatWasChosen) {
    for (const char* path : {"Sheet/SubmitButton", "Sheet/NotNowButton"}) {
        outsidetest::Recorded<ReviewErrorCode> launched;
        manager_->LaunchReviewFlow(info_, launched.Callback());
        // The sheet is there without a frame being stepped after the launch.
        ASSERT_NE(review_.sheet()->openSheet(), nullptr) << "the launch shows the sheet";
        EXPECT_FALSE(SubmitEnabled()) << "nothing to submit before a star";
        Tap("Sheet/Stars/Star4");
        EXPECT_EQ(review_.sheet()->stars(), 4);
        EXPECT_TRUE(InSheet("Sheet/Stars/Star4/Fill")->activeSelf());
        // Tapping the fourth star must leave the fifth unfilled.
        EXPECT_FALSE(InSheet("Sheet/Stars/Star5/Fill")->activeSelf());
        EXPECT_TRUE(SubmitEnabled());
        // 10 s is far past the profile's 2 s sheet time, so a flow that ended by the clock would
        // have reported by now.
        clock_->Advance(clock_->Now() + 10);
        EXPECT_TRUE(launched.calls().empty()) << "the player decides when it ends, not the profile";
        Tap(path);
        EXPECT_EQ(review_.sheet()->openSheet(), nullptr);
        // The tap only closes the sheet; moving the clock a little lets the SDK's thread deliver
        // the result.
        clock_->Advance(clock_->Now() + 0.1);
        ASSERT_EQ(launched.calls().size(), 1u) << path;
        EXPECT_EQ(launched.calls()[0].value, ReviewErrorCode::NoError);
        EXPECT_NE(launched.calls()[0].thread, std::this_thread::get_id());
    }
}

}  // namespace
