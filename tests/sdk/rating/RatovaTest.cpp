/*
 * Plays rating requests from start to dismissal, with the review library replaced by a script and
 * the prompt built from JSON templates. RatovaLaunch sets up one launch; a test then starts a
 * request, clicks the prompt's buttons if there is one, and lets the closing animation and the
 * flow's answers run out before it counts. A request ends in one dismissal, whether through the
 * store flow, an error, a button or the stored flag, while an open prompt keeps it pending. The
 * module is reached through static functions, so launches should not overlap.
 */
#include "sdk/rating/Ratova.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/render/RenderComponents.h"
#include "rating/ScriptedReviewSdk.h"
#include "sdk/core/lifecycle/SdkTestWorld.h"
#include "sdk/core/runtime/EngineMainThreadDispatcher.h"
#include "sdk/rating/Views/StarRatingButton.h"
#include "sdk/rating/Views/StarredRatingPrompt.h"
#include "sdk/remoteconfig/Nimbra.h"
#include "sdk/remoteconfig/ScriptedRemoteService.h"
#include "support/TempDir.h"

using namespace BrenmoorGames::RatovaModule;
using BrenmoorGames::NimbraModule::Nimbra;
using BrenmoorGames::Toolkin::InitializationResult;
using ratovatest::ScriptedReviewSdk;
using ReviewErrorCode = BrenmoorGames::RatovaModule::ReviewErrorCode;

namespace {

std::string RatingButton(const std::string& name) {
    return R"({"name": ")" + name + R"(", "layer": "UI", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]})";
}

/// A starred prompt with five stars (or `stars`), each with its fill.
std::string StarredPromptTemplate(int stars = 5) {
    // For two stars the list becomes "Star1", "Star2", and each child starts with a comma because
    // the three named buttons come before it. Zero stars leaves an empty list and still valid
    // JSON.
    std::string list, children;
    for (int i = 1; i <= stars; ++i) {
        const std::string star = "Star" + std::to_string(i);
        list += (i > 1 ? ", \"" : "\"") + star + "\"";
        children += R"(, {"name": ")" + star + R"(", "layer": "UI", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "Button"}, {"type": "StarRatingButton", "prompt": "", "button": ")" + star + R"(", "fill": ")" + star +
                    R"(/Fill"}], "children": [{"name": "Fill", "layer": "UI", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]})";
    }
    return R"({"name": "Prompt", "layer": "UI", "components": [{"type": "Canvas"}, {"type": "Animator", "controller": "Config/Closing"},
        {"type": "StarredRatingPrompt", "animator": "", "rateButton": "Rate", "askLaterButton": "Later",
         "dontAskMeAgainButton": "Never", "starButtons": [)" + list + R"(]}],
      "children": [)" + RatingButton("Rate") + "," + RatingButton("Later") + "," + RatingButton("Never") + children + "]}";
}

/// One launch of the app with the rating module, its prompt packaged and the review library scripted.
struct RatovaLaunch {
    // Passing the same file to two launches lets the second see the preferences of the first.
    explicit RatovaLaunch(const std::filesystem::path& prefsFile = {}, bool biased = true)
        : sdk(prefsFile.empty() ? std::make_unique<sdktest::SdkTestWorld>() : std::make_unique<sdktest::SdkTestWorld>(prefsFile)) {
        engine::RegisterRenderComponents();
        BrenmoorGames::Toolkin::EngineMainThreadDispatcher::Inject();
        sdk->WriteConfig("NimbraConfig", R"({"Enabled": true, "settingProviderMap": {"ratovaEnabled": "Scripted",
            "ratovaBiasedRequestAndroid": "Scripted", "ratovaBiasedRequestIos": "Scripted", "ratovaMinimumStarsRequired": "Scripted"}})");
        sdk->WriteConfig("Closing", R"({"animations": [{"name": "close", "alpha": [{"time": 0, "value": 1}, {"time": 0.2, "value": 0}],
            "endEvent": "OnClosed"}]})");
        sdk->WriteConfig("Prompt", StarredPromptTemplate());
        // No minimum of stars is written, so the module's default applies; the star cases below
        // show it as 4, since 3 stars are turned away and 4 pass.
        sdk->WriteConfig("RatovaConfig", std::string(R"({"Enabled": true, "PromptTemplate": "Config/Prompt", "UseBiasedRequestAndroid": )") +
                                             (biased ? "true" : "false") + "}");
        Ratova::Inject();
        // The module gets the address of a member, so the destructor must take it back before
        // review is destroyed.
        Ratova::UseSdk(&review);
    }
    ~RatovaLaunch() { Ratova::UseSdk(nullptr); }

    /// Starts a request through `request`; the count of its dismissals is `dismissals`.
    void Request(void (*request)(Ratova::OnDismiss)) {
        // The callback captures this, so the launch must outlive the request and stay where it is.
        request([this] { ++dismissals; });
        sdk->Step();
    }
    // Null both when no prompt is open and when the open one isn't a starred prompt.
    Views::StarredRatingPrompt* Prompt() const { return dynamic_cast<Views::StarredRatingPrompt*>(Ratova::Prompt()); }
    /// Lets the prompt close (its animation, or at once without one) and the flow's answers arrive.
    void Settle() { sdk->Advance(1); }

    ScriptedReviewSdk review;
    std::unique_ptr<sdktest::SdkTestWorld> sdk;
    engine::PlatformLog::ScopedCapture log;
    int dismissals = 0;
};

// Invokes the click handlers directly, with no pointer input. A failed ASSERT leaves only this
// helper, and the test that called it goes on.
void Click(const engine::Ref<engine::Button>& button) {
    ASSERT_NE(button.Get(), nullptr);
    button.Get()->onClick.Invoke();
}

TEST(RatovaTest, WaitsForRemoteConfigurationWithAWarning) {
    RatovaLaunch run;
    // With finishOnStart false, Nimbra stays pending after Initialize until Finish is called,
    // which makes the wait visible. It then ends in failure, and Ratova initializes all the same.
    nimbratest::ScriptedRemoteService remote(InitializationResult::FailedToInitialize, /*finishOnStart=*/false);
    Nimbra::RegisterService("Scripted", remote);
    std::optional<InitializationResult> result;
    Ratova::Instance().WhenReady([&](InitializationResult r) { result = r; });
    Ratova::Instance().Initialize();
    EXPECT_TRUE(run.log.Contains(engine::LogSeverity::Warning, "Nimbra is required for Ratova. Will continue after Nimbra initialization"));
    Nimbra::Instance().Initialize();
    EXPECT_FALSE(result);
    remote.Finish();
    EXPECT_EQ(result, InitializationResult::Initialized) << "any result of remote configuration will do";
}

TEST(RatovaTest, WithDontAskAgainEveryRequestDismissesAtOnceAndShowsNothing) {
    for (auto request : {&Ratova::RequestJudgement, &Ratova::RequestBiasedJudgement, &Ratova::RequestNonBiasedJudgement}) {
        RatovaLaunch run;
        run.sdk->prefs().SetInt("DontAskAgain", 1);
        EXPECT_TRUE(Ratova::DontAskAgain());
        // Called directly and not through run.Request, whose extra frame would hide a dismissal
        // that came late.
        request([&run] { ++run.dismissals; });
        EXPECT_EQ(run.dismissals, 1) << "at once, within the call";
        EXPECT_EQ(Ratova::Prompt(), nullptr);
        EXPECT_EQ(run.review.managers, 0);
    }
}

TEST(RatovaTest, RequestJudgementIsBiasedOnlyWhenConfigured) {
    for (const bool biased : {true, false}) {
        RatovaLaunch run({}, biased);
        // A biased request opens the prompt and leaves the review library alone; a non-biased one
        // uses one manager and shows no prompt.
        run.Request(&Ratova::RequestJudgement);
        EXPECT_EQ(Ratova::Prompt() != nullptr, biased);
        EXPECT_EQ(run.review.managers, biased ? 0 : 1) << "non-biased goes straight to the store flow";
        run.Settle();
        EXPECT_EQ(run.dismissals, biased ? 0 : 1) << "the prompt waits for the player";
    }
}

TEST(RatovaTest, ANonBiasedRequestLaunchesTheRequestedFlowThenDismissesOnce) {
    RatovaLaunch run;
    run.Request(&Ratova::RequestNonBiasedJudgement);
    run.Settle();
    EXPECT_EQ(run.review.requests, 1);
    EXPECT_EQ(run.review.launches, 1);
    EXPECT_EQ(run.review.launchedToken, "flow-1") << "the launch gets what the request yielded";
    EXPECT_EQ(run.dismissals, 1);
    EXPECT_FALSE(Ratova::DontAskAgain()) << "the store tells nothing of a rating";
}

TEST(RatovaTest, ReviewFlowErrorsAreLoggedByNameAndStillDismissOnce) {
    struct Case {
        ReviewErrorCode requestError, launchError;
        int launches;
        const char* line;
    };
    // A failed request ends before any launch, hence 0 launches; only the third case gets past the
    // request and fails in the launch itself.
    for (const Case& c : {Case{ReviewErrorCode::PlayStoreNotFound, ReviewErrorCode::NoError, 0, "PlayStoreNotFound"},
                          Case{ReviewErrorCode::ErrorRequestingFlow, ReviewErrorCode::NoError, 0, "ErrorRequestingFlow"},
                          Case{ReviewErrorCode::NoError, ReviewErrorCode::ErrorLaunchingFlow, 1, "ErrorLaunchingFlow"}}) {
        SCOPED_TRACE(c.line);
        RatovaLaunch run;
        run.review.requestError = c.requestError;
        run.review.launchError = c.launchError;
        run.Request(&Ratova::RequestNonBiasedJudgement);
        run.Settle();
        EXPECT_EQ(run.review.launches, c.launches);
        EXPECT_EQ(run.dismissals, 1);
        // Here the line must equal the error's name in full, while the next check ties that name
        // to the Error severity.
        EXPECT_THAT(sdktest::Lines(run.log, Ratova::kTag), ::testing::Contains(c.line));
        EXPECT_TRUE(run.log.Contains(engine::LogSeverity::Error, c.line));
    }
}

TEST(RatovaTest, WithoutAReviewLibraryTheRequestStillEnds) {
    RatovaLaunch run;
    // Takes away the scripted library the constructor set. The single frame stepped by Request is
    // enough for the request to end, so there is no Settle.
    Ratova::UseSdk(nullptr);
    run.Request(&Ratova::RequestNonBiasedJudgement);
    EXPECT_EQ(run.dismissals, 1);
}

TEST(RatovaTest, TheStarsDecideBetweenTheStoreFlowAndNeverAskingAgain) {
    struct Case {
        int stars;  // 0: the named button instead
        const char* button;
        int storeFlows;
        bool dontAskAgain;
    };
    // With the default minimum of 4, rating with 3 stars starts no store flow and sets the flag,
    // while 4 and 5 go to the store and leave it unset. Later ends the request without the flag,
    // and Never sets it.
    for (const Case& c : {Case{3, "Rate", 0, true}, Case{4, "Rate", 1, false}, Case{5, "Rate", 1, false},
                          Case{0, "Later", 0, false}, Case{0, "Never", 0, true}}) {
        SCOPED_TRACE(std::to_string(c.stars) + " " + c.button);
        RatovaLaunch run;
        run.Request(&Ratova::RequestBiasedJudgement);
        Views::StarredRatingPrompt* prompt = run.Prompt();
        ASSERT_NE(prompt, nullptr);
        EXPECT_FALSE(prompt->rateButton.Get()->interactable) << "no rating before a star";
        if (c.stars > 0) {
            // Stars count from 1 and the list from 0, so 4 stars click starButtons[3].
            Click(prompt->starButtons[c.stars - 1].Get()->button);
            EXPECT_EQ(prompt->LitStars(), c.stars);
            EXPECT_TRUE(prompt->rateButton.Get()->interactable);
        }
        const std::string button = c.button;
        Click(button == "Rate" ? prompt->rateButton : button == "Later" ? prompt->askLaterButton : prompt->dontAskMeAgainButton);
        run.Settle();
        EXPECT_EQ(run.review.launches, c.storeFlows);
        EXPECT_EQ(run.dismissals, 1);
        EXPECT_EQ(Ratova::DontAskAgain(), c.dontAskAgain);
        EXPECT_EQ(Ratova::Prompt(), nullptr);
        EXPECT_EQ(run.sdk->world().FindObjectOfType<Views::StarredRatingPrompt>(true), nullptr) << "the prompt is gone";
    }
}

TEST(RatovaTest, ALowerRemoteMinimumLetsFewerStarsThrough) {
    RatovaLaunch run;
    // Two stars meet the minimum of 2, so starButtons[1] allows a review; starButtons[0] then
    // gives 1, which is below 2, and withdraws it.
    Ratova::Config()->MinimumStarsRequired = 2;
    run.Request(&Ratova::RequestBiasedJudgement);
    Click(run.Prompt()->starButtons[1].Get()->button);
    EXPECT_TRUE(run.Prompt()->allowReview);
    Click(run.Prompt()->starButtons[0].Get()->button);
    EXPECT_FALSE(run.Prompt()->allowReview) << "choosing again counts the latest star";
    EXPECT_EQ(run.Prompt()->LitStars(), 1);
}

TEST(RatovaTest, DontAskAgainSurvivesARestart) {
    testsupport::TempDir dir;
    const auto prefsFile = dir.path() / "prefs.sqlite";
    {
        // The block ends the first launch before the second opens the same preferences file, so
        // the flag has to come from that file. dir is declared first and so outlives both
        // launches.
        RatovaLaunch first(prefsFile);
        first.Request(&Ratova::RequestBiasedJudgement);
        ASSERT_NE(first.Prompt(), nullptr);
        Click(first.Prompt()->dontAskMeAgainButton);
        first.Settle();
        EXPECT_TRUE(Ratova::DontAskAgain());
    }
    RatovaLaunch second(prefsFile);
    EXPECT_TRUE(Ratova::DontAskAgain());
    second.Request(&Ratova::RequestJudgement);
    EXPECT_EQ(second.dismissals, 1);
    EXPECT_EQ(Ratova::Prompt(), nullptr);
}

TEST(RatovaTest, ThePromptNamesEachMissingReference) {
    RatovaLaunch run;
    struct Case {
        std::string tmpl;
        engine::LogSeverity severity;
        const char* line;
    };
    // Cuts from the key through the next comma, so that "animator" goes with its value and the
    // rest stays valid JSON. That works only for a field that isn't the last and whose value holds
    // no comma; starButtons is a list, so its cases use other star counts instead. An absent key
    // makes erase throw.
    auto without = [](std::string tmpl, const std::string& field) {
        const std::string key = "\"" + field + "\": ";
        const auto at = tmpl.find(key);
        const auto end = tmpl.find(',', at);
        return tmpl.erase(at, end - at + 1);
    };
    const std::string full = StarredPromptTemplate();
    for (const Case& c : {Case{without(full, "animator"), engine::LogSeverity::Error, "Animator component is missing."},
                          Case{without(full, "rateButton"), engine::LogSeverity::Error, "rateButton cannot be null."},
                          Case{without(full, "askLaterButton"), engine::LogSeverity::Error, "askLaterButton cannot be null."},
                          Case{without(full, "dontAskMeAgainButton"), engine::LogSeverity::Error,
                               "dontAskMeAgainButton cannot be null."},
                          Case{StarredPromptTemplate(0), engine::LogSeverity::Error, "starButtons cannot be null."},
                          Case{StarredPromptTemplate(4), engine::LogSeverity::Warning,
                               "starButtons count is 5 by default, is there a missing reference?"}}) {
        // A new capture for each case keeps the lines of earlier prompts out of the check.
        engine::PlatformLog::ScopedCapture capture;
        // Instantiated straight into the world, without a request, so the messages come from the
        // prompt's own setup.
        run.sdk->world().Instantiate(nlohmann::json::parse(c.tmpl));
        EXPECT_TRUE(capture.Contains(c.severity, c.line)) << c.line;
    }
    engine::PlatformLog::ScopedCapture capture;
    run.sdk->world().Instantiate(nlohmann::json::parse(full));
    EXPECT_FALSE(capture.Contains(engine::LogSeverity::Error, "")) << "a complete prompt is quiet";
}

TEST(RatovaTest, AStarNotInThePromptsListIsRefused) {
    RatovaLaunch run;
    run.Request(&Ratova::RequestBiasedJudgement);
    // This star exists in the world but not in the prompt's list; toggling it must log an error
    // and light nothing.
    auto& stray = run.sdk->world().CreateGameObject("Stray").AddComponent<Views::StarRatingButton>();
    engine::PlatformLog::ScopedCapture capture;
    run.Prompt()->Toggle(stray);
    EXPECT_TRUE(capture.Contains(engine::LogSeverity::Error, "Toggled StarRatingButton is not listed under starButtons."));
    EXPECT_EQ(run.Prompt()->LitStars(), 0);
}

}  // namespace
