/*
 * Drives the consent dialog from showing a layer to the answer its callback receives, with touches
 * aimed at the centre of the real buttons. Two clocks take part: stepping the headless world lays
 * out the layer and plays the touches, while advancing the driven OutsideClock lets the SDK's
 * thread deliver what a tap posted. A test therefore shows a layer, steps, taps, and only then
 * advances the clock and reads the recorded answer. The last test compares screen rectangles to
 * see where each layout puts the window.
 */
#include "outside/cmp/CmpDialog.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "engine/render/Button.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Text.h"
#include "outside/cmp/DevConsentManagementSdk.h"
#include "outside/common/Recorded.h"
#include "support/HeadlessWorld.h"

namespace {
using namespace BrenmoorGames::ConsentModule;
using outside::DevConsentManagementSdk;

// The substitute drawing its packaged dialog in a headless world; the player taps with
// scripted touches. The profile would answer DenyAll after 2 s if nobody were at the window.
class CmpDialogTest : public ::testing::Test {
protected:
    CmpDialogTest() : cmp_(DialogProfile(), std::mt19937_64(1), clock_) {
        engine::RegisterRenderComponents();
        // With a world to draw in, a shown layer waits for the player; without one, the profile's
        // interaction becomes the answer once layerLatency has passed.
        cmp_.ShowDialogsIn(&headless_.world());
    }

    static DevConsentManagementSdk::Profile DialogProfile() {
        DevConsentManagementSdk::Profile profile;
        profile.layerLatency = {2, 0};
        profile.interaction = CmpInteraction::DenyAll;
        // Ads starts off and the other two on, so accepting all, denying all and flipping single
        // switches each give a result that differs from the starting positions.
        profile.purposes = {{"ads", "Advertising", false}, {"analytics", "Analytics", true}, {"crashes", "Crashes", true}};
        return profile;
    }

    engine::GameObject& Layer() {
        engine::GameObject* layer = cmp_.dialog()->openLayer();
        EXPECT_NE(layer, nullptr) << "a layer is open";
        return *layer;
    }
    // The path is relative to the layer open at the moment of the call, so after one layer
    // replaces another the same path is looked up in the new one. Gives null when nothing is found
    // there.
    engine::GameObject* InLayer(std::string_view path) {
        auto* found = Layer().transform().Find(path);
        return found ? &found->gameObject() : nullptr;
    }
    void Tap(engine::GameObject& target) {
        const engine::Vec2 at = engine::RectTransform::ScreenRect(target).center();
        // Touches are scripted for frames still to come: with the count at 10, down falls on 11
        // and up on 12, and the three steps carry the world past both. The target must have been
        // laid out already, since its centre is measured before those steps.
        const int frame = static_cast<int>(headless_.world().clock.frameCount() + 1);
        headless_.script().TouchDown(frame, 0, at);
        headless_.script().TouchUp(frame + 1, 0, at);
        headless_.Step(3);
    }
    void Tap(std::string_view path) {
        engine::GameObject* target = InLayer(path);
        ASSERT_NE(target, nullptr) << path;
        Tap(*target);
    }
    /// Lets the SDK's thread run what the tap posted; far past the profile's latency too.
    std::optional<CmpUserResponse> Answer() {
        // Ten seconds is five times the layer latency, so a second answer coming from the profile
        // would show up in the count below.
        clock_->Advance(clock_->Now() + 10);
        EXPECT_EQ(dismissed_.calls().size(), 1u) << "exactly one answer";
        if (dismissed_.calls().empty()) return std::nullopt;
        EXPECT_NE(dismissed_.calls()[0].thread, std::this_thread::get_id()) << "answers on the SDK's thread";
        return dismissed_.calls()[0].value;
    }
    void ExpectConsents(const CmpUserResponse& response, std::vector<bool> statuses) {
        // A fatal assertion returns from this helper only, which is enough to keep the loop from
        // indexing past a shorter list; the calling test goes on.
        ASSERT_EQ(response.consents.size(), statuses.size());
        for (std::size_t i = 0; i < statuses.size(); ++i)
            EXPECT_EQ(response.consents[i].status, statuses[i]) << response.consents[i].templateId;
    }

    testsupport::HeadlessWorld headless_;
    std::shared_ptr<outside::OutsideClock> clock_ = outside::OutsideClock::Driven();
    // Declared after the world and the clock because members are built in this order and destroyed
    // in reverse: the clock must exist for the constructor, and the world must outlast the dialog
    // drawn in it.
    DevConsentManagementSdk cmp_;
    outsidetest::Recorded<std::optional<CmpUserResponse>> dismissed_;
};

TEST_F(CmpDialogTest, FirstLayerButtonsGiveTheirAnswerOnTheSdkThreadAndCloseTheDialog) {
    const struct {
        const char* button;
        CmpInteraction interaction;
        std::vector<bool> statuses;
    } cases[] = {{"Window/AcceptButton", CmpInteraction::AcceptAll, {true, true, true}},
                 {"Window/RejectButton", CmpInteraction::DenyAll, {false, false, false}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // A recorder for each case, since the fixture's dismissed_ would already hold the first
        // case's call when the second one counts.
        outsidetest::Recorded<std::optional<CmpUserResponse>> dismissed;
        cmp_.ShowFirstLayer(CmpLayout::PopupCenter, dismissed.Callback());
        headless_.Step();
        clock_->Advance(clock_->Now() + 5);
        EXPECT_TRUE(dismissed.calls().empty()) << "a shown dialog waits for the player, not the profile";
        Tap(c.button);
        // The layer is gone once the tap's frames have been played, before the clock is advanced
        // for the answer.
        EXPECT_EQ(cmp_.dialog()->openLayer(), nullptr);
        clock_->Advance(clock_->Now() + 1);
        ASSERT_EQ(dismissed.calls().size(), 1u);
        EXPECT_NE(dismissed.calls()[0].thread, std::this_thread::get_id()) << "answers on the SDK's thread";
        const auto response = dismissed.calls()[0].value;
        ASSERT_TRUE(response.has_value());
        EXPECT_EQ(response->interaction, c.interaction);
        ExpectConsents(*response, c.statuses);
    }
}

TEST_F(CmpDialogTest, ManageOpensASwitchPerPurposeAndSavingGivesTheGranularAnswer) {
    cmp_.ShowFirstLayer(CmpLayout::Sheet, dismissed_.Callback());
    headless_.Step();
    Tap("Window/ManageButton");
    engine::GameObject* rows = InLayer("Window/Rows");
    ASSERT_NE(rows, nullptr) << "the second layer replaced the first";
    ASSERT_EQ(rows->transform().childCount(), 3u);
    EXPECT_EQ(rows->transform().GetChild(1)->gameObject().GetComponentInChildren<engine::Text>()->text, "Analytics");
    EXPECT_FALSE(InLayer("Window/CloseButton")->activeSelf()) << "opened from the first layer, it must be answered";
    // Switches start at the profile's positions (off, on, on): turn on ads, turn off crashes.
    for (std::size_t row : {0u, 2u}) Tap(rows->transform().GetChild(row)->Find("Track")->gameObject());
    Tap("Window/SaveButton");
    const auto response = Answer();
    ASSERT_TRUE(response.has_value());
    EXPECT_EQ(response->interaction, CmpInteraction::Granular);
    ExpectConsents(*response, {true, true, false});
}

TEST_F(CmpDialogTest, SecondLayerFromSettingsCanBeClosedWithoutAnAnswer) {
    cmp_.ShowSecondLayer(true, dismissed_.Callback());
    headless_.Step();
    Tap("Window/CloseButton");
    const auto response = Answer();
    // An empty optional could also mean that no call came at all; the count checked inside Answer
    // tells the two apart.
    EXPECT_FALSE(response.has_value());
}

TEST_F(CmpDialogTest, EachLayoutPlacesTheWindowDifferently) {
    auto windowIn = [&](CmpLayout layout) {
        // The callback does nothing, as only the geometry matters here. Each call shows its layer
        // over one that was never answered, and the step lays it out before it is measured.
        cmp_.ShowFirstLayer(layout, [](std::optional<CmpUserResponse>) {});
        headless_.Step();
        return std::pair{engine::RectTransform::ScreenRect(*InLayer("Window")), engine::RectTransform::ScreenRect(*InLayer("Dim"))};
    };
    // Dim covers the whole screen, so its rectangle serves as the screen's size and centre in the
    // comparisons that follow.
    const auto [full, screen] = windowIn(CmpLayout::FullScreen);
    EXPECT_EQ(full.size, screen.size);
    const auto [sheet, s1] = windowIn(CmpLayout::Sheet);
    EXPECT_FLOAT_EQ(sheet.size.x, screen.size.x) << "a sheet spans the width";
    EXPECT_LT(sheet.size.y, screen.size.y);
    const auto [bottom, s2] = windowIn(CmpLayout::PopupBottom);
    const auto [centre, s3] = windowIn(CmpLayout::PopupCenter);
    EXPECT_LT(bottom.size.x, screen.size.x);
    EXPECT_NEAR(centre.center().y, screen.center().y, 1) << "centred";
    EXPECT_GT(std::abs(bottom.center().y - screen.center().y), std::abs(centre.center().y - screen.center().y) + 100)
        << "the bottom popup sits low";
    EXPECT_NEAR(bottom.center().x, screen.center().x, 1);
}

}  // namespace
