/*
 * Plays test ads on a card in a headless world and checks what the player sees against the
 * callbacks the mediation SDK reports. World frames drive the SDK's clock through a frame hook,
 * the SDK's thread answers on that clock, and two recorders keep the event names in order. A test
 * usually loads and shows an ad with LoadAndShow, lets frames or scripted input work on the card,
 * then settles before it reads a recorder, because the reports arrive through another thread. The
 * card object outlives its visuals: after closing, card() still answers while its root() is null.
 */
#include "outside/max/TestAdCard.h"

#include <gtest/gtest.h>

#include "engine/backend/sdl/ScreenshotProbe.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Text.h"
#include "outside/max/DevMediationSdk.h"
#include "outside/max/MediationRecorder.h"
#include "support/HeadlessWorld.h"

namespace {
using namespace BrenmoorGames::TovaloModule;
using outside::DevMediationSdk;
using outside::TestAdCard;

// The substitute playing its test ads in a headless world whose real time drives the SDK's
// clock, as the program runs it. Loads answer after 1 s; ads count down 5 s.
class TestAdCardTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so clock_ exists before the SDK takes it.
    TestAdCardTest() : sdk_(Profile(), std::mt19937_64(5), clock_) {
        engine::RegisterRenderComponents();
        // Advance takes an absolute time, so handing it the world's unscaled time keeps both
        // clocks in step. Without the hook, stepping frames would not bring a load's answer.
        world().AddFrameHook(engine::FramePhase::BeforeUpdate, this,
                             [this] { clock_->Advance(world().clock.unscaledTime()); });
        sdk_.Subscribe(FullScreenFormat::Interstitial, inter_.Callbacks());
        sdk_.Subscribe(FullScreenFormat::Rewarded, rewarded_.Callbacks());
    }
    // The hook captures this, so it has to go before the members it reads are destroyed.
    ~TestAdCardTest() override { world().RemoveFrameHooks(this); }

    static DevMediationSdk::Profile Profile() {
        DevMediationSdk::Profile profile;
        profile.defaultUnit.loadLatency = {1, 0};
        profile.defaultUnit.viewSeconds = 5;
        // Equal bounds leave one possible eCPM, so the tests can expect the exact text "eCPM 7.50
        // EUR".
        profile.defaultUnit.ecpmMin = profile.defaultUnit.ecpmMax = 7.5;
        profile.defaultUnit.currency = "EUR";
        profile.defaultUnit.networks = {"Test Network"};
        return profile;
    }

    engine::World& world() { return headless_.world(); }
    /// Loads and shows one ad of `format` with its card, closed by a player or by itself.
    void LoadAndShow(FullScreenFormat format, TestAdCard::Closing closing = TestAdCard::Closing::ByPlayer) {
        sdk_.ShowAdsIn(&world(), closing);
        sdk_.Load(format, "unit");
        headless_.Advance(1.1);
        ASSERT_TRUE(sdk_.IsReady(format, "unit"));
        sdk_.Show(format, "unit", std::nullopt, "{}");
        // The card is looked up one frame after Show. A failed ASSERT in here ends only this
        // helper, and the calling test goes on.
        headless_.Step();
        ASSERT_NE(sdk_.card(), nullptr);
    }
    /// Returns once the SDK's thread has run what the card posted.
    void Settle() { clock_->Advance(clock_->Now()); }
    // Paths are relative to the card's root. Null comes back for no card, a closed card or an
    // unknown path.
    engine::GameObject* OnCard(std::string_view path) {
        engine::GameObject* root = sdk_.card() ? sdk_.card()->root() : nullptr;
        auto* found = root ? root->transform().Find(path) : nullptr;
        return found ? &found->gameObject() : nullptr;
    }
    // A missing object or text gives a marker holding the path, so a failed comparison names what
    // was sought.
    std::string TextOf(std::string_view path) {
        engine::GameObject* found = OnCard(path);
        auto* text = found ? found->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<no text at " + std::string(path) + ">";
    }
    void TapOnCard(std::string_view path) {
        engine::GameObject* target = OnCard(path);
        ASSERT_NE(target, nullptr) << path;
        const engine::Vec2 at = engine::RectTransform::ScreenRect(*target).center();
        // Touches are scripted by frame number, starting with the next frame. At frame count 40
        // the finger goes down in 41 and up in 42, so three steps cover both and leave one frame
        // for the result.
        const int frame = static_cast<int>(world().clock.frameCount() + 1);
        headless_.script().TouchDown(frame, 0, at);
        headless_.script().TouchUp(frame + 1, 0, at);
        headless_.Step(3);
        Settle();
    }
    // Capturing at the canvas's screen size lets rectangles from ScreenRect serve as pixel areas
    // of the shot.
    std::optional<engine::Screenshot> Capture() {
        const engine::Vec2 screen = engine::Canvas::ScreenSize(world());
        return engine::Screenshot::Capture(world(), static_cast<int>(screen.x), static_cast<int>(screen.y));
    }

    testsupport::HeadlessWorld headless_;
    std::shared_ptr<outside::OutsideClock> clock_ = outside::OutsideClock::Driven();
    maxtest::MediationRecorder inter_, rewarded_;
    DevMediationSdk sdk_;  // after what its thread calls into
};

TEST_F(TestAdCardTest, TheCardShowsNetworkEcpmAndCountdownAndOffersToCloseOnlyWhenItEnds) {
    LoadAndShow(FullScreenFormat::Interstitial);
    EXPECT_EQ(TextOf("Card/Network"), "Test Network");
    EXPECT_EQ(TextOf("Card/Ecpm"), "eCPM 7.50 EUR");
    EXPECT_EQ(TextOf("Card/Countdown"), "5");
    ASSERT_NE(OnCard("CloseButton"), nullptr);
    EXPECT_FALSE(OnCard("CloseButton")->activeSelf());

    auto shot = Capture();
    ASSERT_TRUE(shot);
    using namespace screenshottest;
    auto* card = OnCard("Card");
    const engine::Rect cardRect = engine::RectTransform::ScreenRect(*card);
    // Half the area is enough, since texts and other parts cover some of the card's own colour. A
    // card of 400 by 300 would need more than 60000 matching pixels.
    EXPECT_GT(CountNear(*shot, cardRect, card->GetComponent<engine::Image>()->color),
              static_cast<int>(cardRect.size.x * cardRect.size.y * 0.5f))
        << "the white card covers the game";
    const Color backdrop = OnCard("Backdrop")->GetComponent<engine::Image>()->color;
    // The point 20, 20 is expected to lie outside the card, where the backdrop shows.
    EXPECT_TRUE(Near(At(*shot, {20, 20}), backdrop, 0.06f)) << Describe(At(*shot, {20, 20}));
    const engine::Rect countdown = engine::RectTransform::ScreenRect(*OnCard("Card/Countdown"));
    EXPECT_GT(CountNear(*shot, countdown, OnCard("Card/Countdown")->GetComponent<engine::Text>()->color), 200)
        << "the countdown's digit is drawn";

    // 3 of the 5 seconds leave 2 on the countdown; the next 2.1 bring the total to 5.1, just past
    // the end.
    headless_.Advance(3);
    EXPECT_EQ(TextOf("Card/Countdown"), "2");
    headless_.Advance(2.1);
    EXPECT_TRUE(OnCard("CloseButton")->activeSelf());
    shot = Capture();
    ASSERT_TRUE(shot);
    const engine::Rect close = engine::RectTransform::ScreenRect(*OnCard("CloseButton"));
    EXPECT_GT(CountNear(*shot, close, OnCard("CloseButton")->GetComponent<engine::Image>()->color), 2000)
        << "the close button is drawn once the countdown has ended";
    // Settling first matters for what must be absent: a "hidden" event still on its way to the
    // recorder would otherwise go unnoticed.
    Settle();
    EXPECT_EQ(inter_.events(), (std::vector<std::string>{"loaded unit", "displayed unit", "revenue unit"}))
        << "a player closes it";

    TapOnCard("CloseButton");
    EXPECT_EQ(inter_.events().back(), "hidden unit");
    EXPECT_EQ(sdk_.card()->root(), nullptr) << "the card has gone";
    EXPECT_NE(*inter_.threads().begin(), std::this_thread::get_id());
}

// Both cases close the card with the back key, so only the time watched differs: 2 s is short of
// the 5 s ad, 5.2 s is past it. The reward must come before "hidden".
TEST_F(TestAdCardTest, ARewardedVideoRewardsOnlyWhenWatchedToTheEnd) {
    const struct {
        const char* name;
        double watchSeconds;
        std::vector<std::string> after;
    } cases[] = {
        {"closed early", 2, {"hidden unit"}},
        {"watched to the end", 5.2, {"reward 1 unit", "hidden unit"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder is shared by both cases, so the first one's events would otherwise show up
        // in the second's list.
        rewarded_.Clear();
        LoadAndShow(FullScreenFormat::Rewarded);
        EXPECT_EQ(TextOf("Card/Message"), "Watch to the end to earn the reward");
        headless_.Advance(c.watchSeconds);
        headless_.PressNext(TestAdCard::kBackKey);
        headless_.Step();
        Settle();
        std::vector<std::string> expected{"loaded unit", "displayed unit", "revenue unit"};
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(rewarded_.events(), expected);
        EXPECT_EQ(sdk_.card()->root(), nullptr);
    }
}

// No input is given. The card must still stand at 4.8 s and be gone at 5.2 s, with the reward
// earned as if a player had watched it through.
TEST_F(TestAdCardTest, WithoutAPlayerTheCardClosesItselfWhenItHasRun) {
    LoadAndShow(FullScreenFormat::Rewarded, TestAdCard::Closing::ByItself);
    headless_.Advance(4.8);
    EXPECT_NE(sdk_.card()->root(), nullptr);
    headless_.Advance(0.4);
    Settle();
    EXPECT_EQ(sdk_.card()->root(), nullptr);
    EXPECT_EQ(rewarded_.events(),
              (std::vector<std::string>{"loaded unit", "displayed unit", "revenue unit", "reward 1 unit", "hidden unit"}));
}

TEST_F(TestAdCardTest, TappingTheAdOrItsKeyReportsAClickAndLeavesItOnScreen) {
    LoadAndShow(FullScreenFormat::Interstitial);
    TapOnCard("Card/CallToAction");
    // The tap above and this key each count as one click, hence two "clicked" events at the end of
    // the list.
    headless_.PressNext(TestAdCard::kTapKey);
    headless_.Step();
    Settle();
    EXPECT_EQ(inter_.events(),
              (std::vector<std::string>{"loaded unit", "displayed unit", "revenue unit", "clicked unit", "clicked unit"}));
    EXPECT_NE(sdk_.card()->root(), nullptr);
}

// The preview needs no load and its countdown still runs, so the close button is tapped only after
// 5.1 s.
TEST_F(TestAdCardTest, APlayerMayPreviewACardThatReportsNothing) {
    sdk_.ShowAdsIn(&world(), TestAdCard::Closing::ByPlayer);
    headless_.PressNext(DevMediationSdk::kPreviewKey);
    headless_.Step();
    ASSERT_NE(sdk_.card(), nullptr);
    EXPECT_EQ(TextOf("Card/Network"), "Test Network");
    headless_.Advance(5.1);
    TapOnCard("CloseButton");
    EXPECT_EQ(sdk_.card()->root(), nullptr);
    EXPECT_TRUE(inter_.events().empty());

    // Switching to cards that close by themselves also drops the closed preview card: card()
    // itself is null below, not only its root().
    sdk_.ShowAdsIn(&world(), TestAdCard::Closing::ByItself);
    headless_.PressNext(DevMediationSdk::kPreviewKey);
    headless_.Step();
    EXPECT_EQ(sdk_.card(), nullptr) << "only for a player at the window";
}

TEST_F(TestAdCardTest, TheMediationDebuggerListsTheUnitsAndTheLatestCallbacksUntilClosed) {
    LoadAndShow(FullScreenFormat::Interstitial);
    // The back key closes the ad without waiting for its countdown, which puts the "hidden" line
    // into the debugger's list.
    headless_.PressNext(TestAdCard::kBackKey);
    headless_.Step();
    Settle();
    sdk_.ShowMediationDebugger();
    headless_.Step();
    ASSERT_NE(sdk_.debugger(), nullptr);
    auto* body = sdk_.debugger()->root()->transform().Find("Window/Body");
    ASSERT_NE(body, nullptr);
    const std::string text = body->gameObject().GetComponent<engine::Text>()->text;
    // The 7.50-7.50 range comes from the equal eCPM bounds in Profile.
    for (const char* expected : {"Any unit: fill 100%, eCPM 7.50-7.50 EUR", "networks Test Network",
                                 "interstitial unit: loaded", "interstitial unit: displayed", "interstitial unit: hidden"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in:\n" << text;

    auto* close = sdk_.debugger()->root()->transform().Find("Window/CloseButton");
    ASSERT_NE(close, nullptr);
    // TapOnCard searches below the card's root, so the debugger's button is tapped by hand with
    // the same frame timing.
    const engine::Vec2 at = engine::RectTransform::ScreenRect(close->gameObject()).center();
    const int frame = static_cast<int>(world().clock.frameCount() + 1);
    headless_.script().TouchDown(frame, 0, at);
    headless_.script().TouchUp(frame + 1, 0, at);
    headless_.Step(3);
    // Closing the debugger clears the pointer itself, unlike a closed card.
    EXPECT_EQ(sdk_.debugger(), nullptr);
}

}  // namespace
