/*
 * Runs Gatlor's start-up decision from end to end: a scripted remote service supplies the minimum
 * version and the mode, Gatlor compares the minimum with the installed version, and the outcome is
 * either a result or an update popup. GatlorLaunch holds the world, log capture and provider for
 * one such run, and its Launch does the steps in their needed order. The popup is built from JSON
 * made here, so a test can break it on purpose. Button clicks are invoked directly, and time is
 * advanced by hand.
 */
#include "sdk/forceupdate/Gatlor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/platform/Application.h"
#include "engine/render/RenderComponents.h"
#include "sdk/core/lifecycle/SdkTestWorld.h"
#include "sdk/forceupdate/UpdateRequiredPopup.h"
#include "sdk/remoteconfig/Nimbra.h"
#include "sdk/remoteconfig/ScriptedRemoteService.h"
#include "support/ScopedListener.h"

using namespace BrenmoorGames::GatlorModule;
using BrenmoorGames::NimbraModule::Nimbra;
using BrenmoorGames::Toolkin::InitializationResult;
using BrenmoorGames::VaultryModule::Value;

namespace {

constexpr const char* kStoreLink = "market://details?id=com.brenmoorgames.wrapling";

// The name serves twice: as the child object's name and as the text by which the popup's field of
// the same name refers to it.
std::string PopupButton(const std::string& name) {
    return R"({"name": ")" + name + R"(", "layer": "UI", "components": [{"type": "RectTransform", "sizeDelta": [300, 100]},
        {"type": "Image"}, {"type": "Button"}]})";
}

/// The popup with every reference set, or with `missing` left out.
std::string PopupTemplate(const std::string& missing = "") {
    // Each field brings its own leading comma, so the JSON stays valid whichever one is left out.
    // With "skipVersionButton" missing, the result holds updateButton and updateSoftButton.
    std::string fields;
    for (const char* field : {"updateButton", "skipVersionButton", "updateSoftButton"})
        if (missing != field) fields += std::string(R"(, ")") + field + R"(": ")" + field + R"(")";
    // For "animator" both the reference and the Animator component go. For a button just the
    // reference goes, and the child object is still created.
    return R"({"name": "Popup", "layer": "UI", "components": [{"type": "Canvas"},
        {"type": "UpdateRequiredPopup")" + std::string(missing == "animator" ? "" : R"(, "animator": "")") + fields + R"(}
        )" + std::string(missing == "animator" ? "" : R"(, {"type": "Animator"})") + R"(],
      "children": [)" + PopupButton("updateButton") + "," + PopupButton("skipVersionButton") + "," +
           PopupButton("updateSoftButton") + "]}";
}

/// One launch: a world with remote configuration scripted and the popup packaged.
struct GatlorLaunch {
    GatlorLaunch() {
        engine::RegisterRenderComponents();
        engine::Application::Get().SetUrlOpener({});
        // The three settings are routed to the provider name "Scripted", so a provider has to be
        // registered under exactly that name for its answers to count.
        sdk.WriteConfig("NimbraConfig", R"({"Enabled": true, "settingProviderMap": {"gatlorEnabled": "Scripted",
            "forceUpdate": "Scripted", "minimumVersion": "Scripted"}})");
        sdk.WriteConfig("Popup", PopupTemplate());
    }

    // The configuration is written before Gatlor is injected. Passing an empty store link is how a
    // test provokes the popup's complaint about it.
    void Configure(const std::string& playStoreLink = kStoreLink) {
        sdk.WriteConfig("GatlorConfig", R"({"Enabled": true, "gatlorPopupTemplate": "Config/Popup", "playStoreLink": ")" +
                                            playStoreLink + R"("})");
        Gatlor::Inject();
    }

    /// Remote configuration answers these, then Gatlor starts; returns its result so far.
    std::optional<InitializationResult> Launch(const std::string& minimumVersion, bool forceUpdate) {
        Configure();
        // Answers are in place before the provider is registered and started, because it may
        // finish as soon as it starts.
        provider.answers = {{"minimumVersion", Value(minimumVersion)}, {"forceUpdate", Value(forceUpdate)}};
        Nimbra::RegisterService("Scripted", provider);
        Nimbra::Instance().Initialize();
        // Subscribed before Initialize, so a result given at once is caught as well.
        Gatlor::Instance().WhenReady([this](InitializationResult r) { result = r; });
        Gatlor::Instance().Initialize();
        sdk.Step();
        // An empty optional means Gatlor has not reported yet, which is how a popup that holds the
        // app shows up in the tests.
        return result;
    }

    // Declared first, so the world exists before the members below and outlives them.
    sdktest::SdkTestWorld sdk;
    engine::PlatformLog::ScopedCapture log;
    nimbratest::ScriptedRemoteService provider;
    std::optional<InitializationResult> result;
};

// A reference that was never set counts as not shown, so callers need no null check of their own.
bool Shown(const engine::Ref<engine::Button>& button) {
    return button.Get() && button.Get()->gameObject().activeInHierarchy();
}

/// A version one step newer than the installed one: its absent build part becomes 0.
std::string JustNewer() { return Gatlor::InstalledVersion() + ".0"; }

TEST(GatlorTest, TheInstalledVersionIsTheBuildsAndParses) {
    GatlorLaunch run;
    EXPECT_EQ(Gatlor::InstalledVersion(), WRAPLING_TEST_APP_VERSION);
    EXPECT_TRUE(AppVersion::Parse(Gatlor::InstalledVersion()));
}

TEST(GatlorTest, ForcedModeOffersOnlyTheUpdateWhichOpensTheStoreAndNeverReports) {
    GatlorLaunch run;
    // Tests that the optional is empty: no result has arrived, as opposed to a failed one.
    EXPECT_FALSE(run.Launch(JustNewer(), true));
    UpdateRequiredPopup* popup = Gatlor::Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->forceUpdate());
    EXPECT_TRUE(Shown(popup->updateButton));
    EXPECT_FALSE(Shown(popup->updateSoftButton));
    EXPECT_FALSE(Shown(popup->skipVersionButton));

    popup->updateButton.Get()->onClick.Invoke();
    EXPECT_EQ(engine::Application::Get().lastOpenedURL(), "https://play.google.com/store/apps/details?id=com.brenmoorgames.wrapling");
    // Far longer than the 0.15 s after which a skipped popup goes away, so a popup that closed
    // itself on the update click would be noticed.
    run.sdk.Advance(5);
    EXPECT_EQ(Gatlor::Popup(), popup) << "the popup stays";
    EXPECT_FALSE(run.result) << "the module never finishes";
    EXPECT_FALSE(Gatlor::Instance().Ready());
}

TEST(GatlorTest, SoftModeSkipRaisesClosedReportsInitializedAndDestroysThePopupAfterTheDelay) {
    GatlorLaunch run;
    EXPECT_FALSE(run.Launch(JustNewer(), false));
    UpdateRequiredPopup* popup = Gatlor::Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(Shown(popup->updateButton));
    EXPECT_TRUE(Shown(popup->updateSoftButton));
    EXPECT_TRUE(Shown(popup->skipVersionButton));

    // Opening the store leaves the popup up and the module waiting; the skip button further down
    // is what ends the wait.
    popup->updateSoftButton.Get()->onClick.Invoke();
    EXPECT_EQ(engine::Application::Get().lastOpenedURL(), "https://play.google.com/store/apps/details?id=com.brenmoorgames.wrapling");
    EXPECT_FALSE(run.result) << "updating is no answer";

    int closed = 0;
    // Listening starts after the update click and before the skip, so the count belongs to the
    // skip alone.
    testsupport::ScopedListener onClosed(UpdateRequiredPopup::Closed, [&] { ++closed; });
    popup->skipVersionButton.Get()->onClick.Invoke();
    EXPECT_EQ(closed, 1) << "raised before the delay";
    EXPECT_EQ(run.result, InitializationResult::Initialized);
    run.sdk.Advance(0.1);
    EXPECT_NE(Gatlor::Popup(), nullptr) << "still up within 0.15 s";
    // Brings the time since the skip to 0.2 s, past the 0.15 s delay.
    run.sdk.Advance(0.1);
    EXPECT_EQ(Gatlor::Popup(), nullptr);
}

TEST(GatlorTest, AnUpToDateInstallOrAnUnusableMinimumFinishesAtOnceWithoutPopup) {
    struct Case {
        std::string minimum;
        const char* line;  // a warning naming the problem, or nullptr
    };
    std::string twenty = "1";
    // Yields "1" followed by nineteen ".0", twenty parts in total against the limit of four.
    for (int i = 1; i < 20; ++i) twenty += ".0";
    // The installed version itself is in the list: an equal minimum asks for no update. Unusable
    // texts behave the same but leave a warning that says what is wrong with them.
    for (const Case& c : {Case{Gatlor::InstalledVersion(), nullptr}, Case{"0.0", nullptr}, Case{"", "is not a version (it is empty)"},
                          Case{"1.2.beta", "is not a version (part \"beta\" is not a number)"},
                          Case{"1..2", "is not a version (it has an empty part)"},
                          Case{"99", "is not a version (it has fewer than 2 parts)"},
                          Case{twenty, "is not a version (it has more than 4 parts)"}}) {
        SCOPED_TRACE(c.minimum);
        GatlorLaunch run;
        // Launched in forced mode, the stricter one, to show that a bad minimum cannot lock
        // players out even there.
        EXPECT_EQ(run.Launch(c.minimum, true), InitializationResult::Initialized);
        EXPECT_EQ(Gatlor::Popup(), nullptr);
        EXPECT_EQ(run.sdk.world().FindObjectOfType<UpdateRequiredPopup>(true), nullptr);
        if (c.line) {
            EXPECT_TRUE(run.log.Contains(engine::LogSeverity::Warning, c.line));
        }
    }
}

TEST(GatlorTest, ASoftPopupThatCannotBeMadeDoesNotHoldTheAppButAForcedOneStillDoes) {
    for (const bool forced : {false, true}) {
        GatlorLaunch run;
        // Replaces the template from the constructor before launch. The object can be created but
        // has no popup component, so Gatlor gets nothing to show.
        run.sdk.WriteConfig("Popup", R"({"name": "NotAPopup", "components": []})");
        const auto result = run.Launch(JustNewer(), forced);
        EXPECT_TRUE(run.log.Contains(engine::LogSeverity::Error, "has no UpdateRequiredPopup"));
        // Soft mode gives up the popup and reports Initialized; forced mode reports nothing, so
        // the app stays held even without a popup.
        EXPECT_EQ(result, forced ? std::nullopt : std::optional(InitializationResult::Initialized));
    }
}

TEST(GatlorTest, WaitsForRemoteConfigurationWithAWarning) {
    GatlorLaunch run;
    run.Configure();
    // Assigned before the answers are set, since the assignment replaces the whole provider, and
    // before registration. This one stays pending until Finish is called and then reports failure.
    run.provider = nimbratest::ScriptedRemoteService(InitializationResult::FailedToInitialize, /*finishOnStart=*/false);
    run.provider.answers = {{"minimumVersion", Value(JustNewer())}};
    Nimbra::RegisterService("Scripted", run.provider);
    Gatlor::Instance().WhenReady([&run](InitializationResult r) { run.result = r; });
    // Launch is not used here because it starts Nimbra first; this test needs Gatlor to start
    // ahead of it.
    Gatlor::Instance().Initialize();
    EXPECT_TRUE(run.log.Contains(engine::LogSeverity::Warning, "Nimbra is required for Gatlor. Will continue after Nimbra initialization"));
    Nimbra::Instance().Initialize();
    EXPECT_EQ(Gatlor::Popup(), nullptr) << "nothing before remote configuration is ready";
    run.provider.Finish();
    run.sdk.Step();
    EXPECT_NE(Gatlor::Popup(), nullptr) << "a failed provider still ends the wait; the packaged or cached minimum decides";
}

TEST(GatlorTest, ThePopupNamesEachMissingReference) {
    GatlorLaunch run;
    run.Configure(/*playStoreLink=*/"");
    struct Case {
        std::string missing;
        const char* line;
    };
    const Case cases[] = {{"animator", "Animator component is missing."}, {"updateButton", "updateButton is null."},
                          {"skipVersionButton", "skipVersionButton is null."}, {"updateSoftButton", "updateSoftButton is null."}};
    for (const Case& c : cases) {
        // A fresh capture for each case, otherwise messages from an earlier popup would satisfy or
        // break the checks of the next.
        engine::PlatformLog::ScopedCapture capture;
        // The popup is created directly, without a Gatlor launch, so its own checks are what is
        // tested. The empty store link was configured above and is reported in all four cases.
        run.sdk.world().Instantiate(nlohmann::json::parse(PopupTemplate(c.missing)));
        EXPECT_TRUE(capture.Contains(engine::LogSeverity::Error, c.line)) << c.line;
        EXPECT_TRUE(capture.Contains(engine::LogSeverity::Error, "playStoreLink is empty."));
        for (const Case& other : cases) {
            if (other.missing == c.missing) continue;
            // One missing reference must not cause complaints about the others, which are all set.
            EXPECT_FALSE(capture.Contains(other.line)) << c.missing;
        }
    }
}

}  // namespace
