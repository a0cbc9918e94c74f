/*
 * Runs the consent manager through whole launches against a loopback geolocation server, a
 * scripted consent SDK and a probe prompt. A launch first settles the area from the server's
 * reply, then starts the consent SDK, and falls back to the in-game prompt when that SDK does not
 * ask or fails; offline, both are skipped. The harness owns the world, server and log, and
 * collects the results the manager reports. Tests set the stored answers and the server's reply
 * before starting, then play the SDK's or the player's part. SDK callbacks come from another
 * thread and take effect at the next frame step.
 */
#include "sdk/consent/DataUsageConsentManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/ComponentRegistry.h"
#include "engine/net/WebRequests.h"
#include "engine/platform/Application.h"
#include "engine/render/Button.h"
#include "sdk/consent/AdSettingsButton.h"
#include "sdk/consent/ConsentPromptViewBase.h"
#include "sdk/core/runtime/EngineMainThreadDispatcher.h"
#include "sdk/core/runtime/SystemReachability.h"
#include "sdk/core/lifecycle/SdkTestWorld.h"
#include "support/LoopbackServer.h"

namespace {
using namespace BrenmoorGames::ConsentModule;
using BrenmoorGames::Toolkin::InitializationResult;
using BrenmoorGames::Toolkin::NetworkReachability;
using BrenmoorGames::Toolkin::SystemReachability;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using Area = DataUsageConsentConfig::Area;
using namespace std::chrono_literals;

// Answers when the test tells it to, from a thread of its own as the real SDK does.
class ScriptedCmp final : public ConsentManagementSdk {
public:
    void Initialize(OnReady onReady, OnError onError) override {
        // Nothing is answered here; the callbacks are kept until the test calls one, so it can
        // look at the state while the manager is still waiting.
        ++initializations;
        ready = std::move(onReady);
        error = std::move(onError);
    }
    void ShowFirstLayer(CmpLayout layout, OnDismissed onDismissed) override {
        firstLayouts.push_back(layout);
        first = std::move(onDismissed);
    }
    void ShowSecondLayer(bool showCloseButton, OnDismissed onDismissed) override {
        secondCloseButtons.push_back(showCloseButton);
        second = std::move(onDismissed);
    }
    /// Runs `call` on another thread and waits for it, so the manager is handed an outside call.
    static void FromSdkThread(const std::function<void()>& call) { std::thread(call).join(); }

    int initializations = 0;
    // Empty until the manager has called the matching method. Invoking an empty std::function
    // throws, so a test must first reach the point where the callback was handed over.
    OnReady ready;
    OnError error;
    OnDismissed first, second;
    std::vector<CmpLayout> firstLayouts;
    std::vector<bool> secondCloseButtons;
};

// The prompt of the tests: the manager's side of the contract, confirmed by the test.
class ProbePrompt final : public ConsentPromptViewBase {
public:
    // Keeps one configured value as proof that the manager passed its configuration to the view it
    // created.
    void Set(const DataUsageConsentConfig& config) override { companyName = config.CompanyName; }
    std::string companyName;
};

// Stands in for the privacy module: it records which documents were asked for and becomes ready
// only when the test calls Finish.
class ScriptedPrivacyPopup final : public IPrivacyPopup {
public:
    void WhenReady(ReadyCallback callback) override { waiting.push_back(std::move(callback)); }
    void Initialize() override { ++initializations; }
    bool Ready() const override { return ready; }
    void ShowPrivacyPopup() override { shown.push_back("privacy"); }
    void ShowTermsAndConditions() override { shown.push_back("terms"); }
    void Finish(InitializationResult result) {
        // Set before the callbacks run, so one that asks Ready() already sees the new state. A
        // failed result is passed on too, but leaves the popup not ready.
        ready = result == InitializationResult::Initialized;
        for (auto& callback : waiting) callback(result);
        waiting.clear();
    }
    int initializations = 0;
    bool ready = false;
    std::vector<ReadyCallback> waiting;
    std::vector<std::string> shown;
};

// One launch: a world, a loopback geolocation server, the scripted SDK and the log.
class ConsentHarness {
public:
    ConsentHarness() {
        // Both lookup paths give the same scripted reply, so a test chooses the service through
        // the configuration and the answer through `status` and `body`.
        for (const char* path : {"/getconfig/pubvendors", "/api/v1/user-lookup"})
            server.server().Get(path, [this](const httplib::Request&, httplib::Response& res) {
                res.status = status;
                res.set_content(body, "application/json");
            });
        // Holds the request open until `released` is set, which lets a test place the reply after
        // the manager's time-out.
        server.server().Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            while (!released) std::this_thread::sleep_for(2ms);
            res.set_content(R"({"is_request_in_eea_or_unknown":true})", "application/json");
        });
        server.Start();
        BrenmoorGames::Toolkin::EngineMainThreadDispatcher::Inject();
        // The template written on the next line names this component type, so the type has to be
        // registered before the manager instantiates the prompt.
        engine::ComponentRegistry::Register<ProbePrompt>("ConsentProbePrompt");
        sdk.WriteConfig("ConsentProbePrompt", R"({"name": "Prompt", "components": [{"type": "ConsentProbePrompt"}]})");
        DataUsageConsentManager::UseSdk(&cmp);
        // Subscribed before any test calls Initialize, so `results` also catches an outcome
        // reported during that call.
        manager().WhenReady([this](InitializationResult r) { results.push_back(r); });
    }
    ~ConsentHarness() {
        // Frees a handler still waiting in "/hang"; without this its loop would never end and the
        // server could not finish its work.
        released = true;
        // The manager holds plain pointers and outlives the harness, so they are cleared before
        // `cmp` is destroyed.
        DataUsageConsentManager::UseSdk(nullptr);
        DataUsageConsentManager::UsePrivacyPopup(nullptr);
    }

    static DataUsageConsentManager& manager() { return DataUsageConsentManager::Instance(); }

    // Writes the configuration as JSON text. Both geolocation URLs get the same path, and
    // `detection` decides which is used. `extra` is pasted just before the closing brace, so it
    // must begin with a comma, as in `, "InGamePopUp": true`.
    void Configure(const std::string& path, const std::string& detection = "Google", const std::string& extra = "") {
        sdk.WriteConfig("DataUsageConsentConfig", R"({"PromptTemplate": "Config/ConsentProbePrompt", "EEADetection": ")" +
                                                      detection + R"(", "GoogleGeolocationURL": ")" + server.Url(path) +
                                                      R"(", "EngineGeolocationURL": ")" + server.Url(path) + "\"" +
                                                      extra + "}");
    }
    void Start(const std::string& path = "/getconfig/pubvendors", const std::string& detection = "Google",
               const std::string& extra = "") {
        Configure(path, detection, extra);
        manager().Initialize();
    }
    /// Steps frames (in real time, for the loopback server) until the geolocation reply is in.
    bool AwaitReply() {
        // Frames and real time have to pass together: the server answers on its own thread, while
        // the world handles the reply in a step. The loop sleeps at least 4 s in total (2000 times
        // 2 ms) before giving up, and returns at once when no request is pending.
        auto& net = engine::WebRequests::Of(sdk.world());
        for (int i = 0; i < 2000 && net.pendingCount() > 0; ++i) {
            std::this_thread::sleep_for(2ms);
            sdk.Step();
        }
        return net.pendingCount() == 0;
    }
    std::vector<std::string> Lines() const { return sdktest::Lines(log, DataUsageConsentManager::kTag); }
    // The empty tag selects the lines the manager's own tag does not cover, such as the First
    // Callback and Second Callback lines.
    std::vector<std::string> EngineLines() const { return sdktest::Lines(log, ""); }
    ProbePrompt* Prompt() { return sdk.world().FindObjectOfType<ProbePrompt>(); }
    // A missing key reads as 0, the same as a stored Unknown, so this cannot tell the two apart.
    int Stored(const char* key) { return sdk.prefs().GetInt(key, 0); }
    void Store(const char* key, int value) { sdk.prefs().SetInt(key, value); }

    // What the server answers; set before a request is made.
    std::atomic<bool> released = false;
    std::atomic<int> status = 200;
    std::string body = R"({"is_request_in_eea_or_unknown":true})";
    testsupport::LoopbackServer server;
    // Ends before the server, so the world's kept-alive connections close first.
    sdktest::SdkTestWorld sdk;
    // Declared after the world, so it is destroyed before it; the same reverse order makes `sdk`
    // end before `server`.
    engine::PlatformLog::ScopedCapture log;
    ScriptedCmp cmp;
    std::vector<InitializationResult> results;
};

TEST(DataUsageConsentManagerTest, GeolocationReplySettlesTheAreaOrFailsToSafe) {
    const struct {
        std::string detection;
        std::string path;
        int status;
        std::string body;
        Area area;
        bool failure;
        std::string line;
    } cases[] = {
        {"Google", "/getconfig/pubvendors", 200, R"({"is_request_in_eea_or_unknown":true})", Area::EuropeEconomicArea, false,
         "Current Area is EEA"},
        {"Google", "/getconfig/pubvendors", 200, R"({"is_request_in_eea_or_unknown":false})", Area::Safe, false,
         "Current Area is Safe"},
        {"Engine", "/api/v1/user-lookup", 200, R"({"identifier":"ccpa","country":"US"})", Area::California, false,
         "Current Area is California"},
        {"Engine", "/api/v1/user-lookup", 200, R"({"country":"DE"})", Area::Safe, true,
         "GDPR fetching failed. Reason: the reply has no identifier"},
        {"Google", "/getconfig/pubvendors", 200, "not json", Area::Safe, true,
         "GDPR fetching failed. Reason: the reply is not JSON"},
        {"Google", "/getconfig/pubvendors", 200, std::string(DataUsageConsentManager::kMaxReplyBytes + 1, ' '), Area::Safe,
         true, "GDPR fetching failed. Reason: Request error - "},
        {"Engine", "/api/v1/user-lookup", 500, R"({"identifier":"GDPR"})", Area::Safe, true,
         "GDPR fetching failed. Reason: Request error - "},
    };
    for (const auto& c : cases) {
        // The body is cut to 60 characters because one case sends more than kMaxReplyBytes of
        // spaces.
        SCOPED_TRACE(c.detection + " " + std::to_string(c.status) + " " + c.body.substr(0, 60));
        // A new harness for each case, so an area or failure settled by one reply cannot leak into
        // the next.
        ConsentHarness h;
        h.status = c.status;
        h.body = c.body;
        h.Start(c.path, c.detection);
        ASSERT_TRUE(h.AwaitReply());
        EXPECT_EQ(DataUsageConsentManager::CurrentArea(), c.area);
        EXPECT_EQ(DataUsageConsentManager::GDPRFailure(), c.failure);
        // The two legal flags follow from the area alone: EEA sets GDPR, California sets CCPA, and
        // Safe sets neither, even when the lookup failed.
        EXPECT_EQ(DataUsageConsentManager::IsGDPRRequired(), c.area == Area::EuropeEconomicArea);
        EXPECT_EQ(DataUsageConsentManager::IsCCPARequired(), c.area == Area::California);
        EXPECT_THAT(h.Lines(), Contains(HasSubstr(c.line)));
        // An HTTP error counts as a failure whatever the body says: the 500 reply carries a valid
        // GDPR identifier, yet the area stays Safe. The log line also names the service asked,
        // here " with Engine".
        if (c.status != 200) {
            EXPECT_THAT(h.Lines(), Contains(AllOf(HasSubstr("Request error - "), HasSubstr(" with " + c.detection))));
        }
    }
}

TEST(DataUsageConsentManagerTest, SilentServerTimesOutAfterSevenSecondsAndItsLateReplyIsIgnored) {
    ConsentHarness h;
    h.Start("/hang");
    // The two advances stop on either side of the 7 s limit, at 6.8 s and 7.2 s, so a time-out
    // that is clearly too early or too late fails the test.
    h.sdk.Advance(6.8);
    EXPECT_FALSE(DataUsageConsentManager::GDPRFailure()) << "not before 7 s";
    EXPECT_THAT(h.Lines(), Not(Contains(HasSubstr("request time out"))));
    h.sdk.Advance(0.4);
    EXPECT_THAT(h.Lines(), Contains("GDPR fetching failed. Reason: request time out"));
    EXPECT_TRUE(DataUsageConsentManager::GDPRFailure());

    h.released = true;  // the reply says EEA, too late
    // The late reply is still received by the network layer. The manager has to drop it, or the
    // area would change to EEA after the launch had gone on with Safe.
    ASSERT_TRUE(h.AwaitReply());
    EXPECT_EQ(DataUsageConsentManager::CurrentArea(), Area::Safe);
    EXPECT_TRUE(DataUsageConsentManager::GDPRFailure());
    EXPECT_THAT(h.Lines(), Not(Contains(HasSubstr("Request Finished"))));
}

TEST(DataUsageConsentManagerTest, RefusedConnectionFailsAtOnceWithTheRequestErrorLine) {
    ConsentHarness h;
    int closedPort = 0;
    {
        // Starting a server and letting it go yields a port that was free a moment ago and now has
        // no listener, so the connection is refused instead of left hanging.
        testsupport::LoopbackServer gone;
        gone.Start();
        closedPort = gone.port();
    }
    // The extra text names GoogleGeolocationURL a second time, after the one Configure writes, so
    // the later value has to win for the closed port to be used.
    h.Start("/", "Google",
            R"(, "GoogleGeolocationURL": "http://127.0.0.1:)" + std::to_string(closedPort) + R"(/getconfig/pubvendors")");
    ASSERT_TRUE(h.AwaitReply());
    EXPECT_TRUE(DataUsageConsentManager::GDPRFailure());
    EXPECT_THAT(h.Lines(), Contains(AllOf(HasSubstr("GDPR fetching failed. Reason: Request error - "), HasSubstr(" with Google"))));
    // A refused connection is reported as a request error and must not wait for the 7 s limit.
    EXPECT_THAT(h.Lines(), Not(Contains(HasSubstr("request time out"))));
}

TEST(DataUsageConsentManagerTest, OfflineWithAStoredAnswerFailsWithoutShowingAnything) {
    for (UserResponse stored : {UserResponse::Yes, UserResponse::No}) {
        ConsentHarness h;
        // Set before Start, because the manager decides during the launch whether to send a
        // request at all.
        SystemReachability::SetOverride(NetworkReachability::NotReachable);
        h.Store(DataUsageConsentManager::kUserConsentKey, static_cast<int>(stored));
        h.Start();
        h.sdk.Step(3);
        // The step fails because the area could not be looked up, even though an answer is stored.
        // A stored No is as final as a Yes: neither brings the prompt back.
        EXPECT_THAT(h.results, ElementsAre(InitializationResult::FailedToInitialize));
        EXPECT_THAT(h.Lines(), Contains("GDPR fetching failed. Reason: No internet"));
        EXPECT_THAT(h.Lines(), Contains("UserConsent is already given: " + std::string(ToString(stored)) + ". Dismissed."));
        EXPECT_EQ(h.cmp.initializations, 0) << "no consent-SDK start offline";
        EXPECT_EQ(h.Prompt(), nullptr);
    }
}

TEST(DataUsageConsentManagerTest, OfflineWithoutAnswerShowsThePromptAndConfirmingEndsTheStep) {
    ConsentHarness h;
    SystemReachability::SetOverride(NetworkReachability::NotReachable);
    h.Start();
    h.sdk.Step(2);
    ProbePrompt* prompt = h.Prompt();
    ASSERT_NE(prompt, nullptr);
    // The written configuration holds no company name, so this is the default from
    // DataUsageConsentConfig.
    EXPECT_EQ(prompt->companyName, "Brenmoor Games") << "Set with the configuration";
    EXPECT_TRUE(h.results.empty()) << "waits for the player";

    DataUsageConsentManager::SetUserConsent(UserResponse::Yes);  // what the view does on confirm
    // The order matters: the view stores the answer first and reports the dismissal second, so the
    // answer is in place when the manager goes on.
    prompt->NotifyPromptDismissed();
    h.sdk.Step();
    // Answering does not turn the launch into a success; being offline still decides the result.
    EXPECT_THAT(h.results, ElementsAre(InitializationResult::FailedToInitialize));
    EXPECT_EQ(h.Stored(DataUsageConsentManager::kUserConsentKey), 1);
    EXPECT_EQ(h.Prompt(), nullptr) << "destroyed after the dismissal";
    EXPECT_THAT(h.Lines(), Contains("Set user consent: Yes"));
}

TEST(DataUsageConsentManagerTest, ConsentSdkRequiringConsentShowsTheFirstLayerAndItsClosingIsTheAnswer) {
    ConsentHarness h;
    h.Start();
    ASSERT_TRUE(h.AwaitReply());
    ASSERT_EQ(h.cmp.initializations, 1);
    // The call returns once the SDK's thread has ended, so the check that follows sees what the
    // manager did on that thread. The step after it runs the waiting work on the main thread.
    ScriptedCmp::FromSdkThread([&] { h.cmp.ready(CmpStatus{.shouldCollectConsent = true}); });
    EXPECT_TRUE(h.cmp.firstLayouts.empty()) << "nothing is done on the SDK's thread";
    h.sdk.Step();
    EXPECT_THAT(h.cmp.firstLayouts, ElementsAre(CmpLayout::PopupCenter));
    // Stored so that a later launch knows this SDK once asked for consent; IsCmpEverRequired and
    // the ad settings button depend on it.
    EXPECT_EQ(h.Stored(DataUsageConsentManager::kCmpRequiredKey), 1);

    CmpUserResponse denied{.interaction = CmpInteraction::DenyAll, .consents = {{"ads", false}, {"analytics", false}}};
    ScriptedCmp::FromSdkThread([&] { h.cmp.first(denied); });
    EXPECT_EQ(h.Stored(DataUsageConsentManager::kUserConsentKey), 0) << "written on the main thread only";
    h.sdk.Step();
    // The stored value only says that the question was answered. What was refused is kept in the
    // analytics values, here DenyAll with both purposes false.
    EXPECT_EQ(h.Stored(DataUsageConsentManager::kUserConsentKey), 1) << "denying everything still answers";
    EXPECT_THAT(h.results, ElementsAre(InitializationResult::Initialized));
    EXPECT_EQ(h.Prompt(), nullptr);
    EXPECT_THAT(h.EngineLines(), Contains("[DATAUSAGECONSENTMANAGER] First Callback: DenyAll [ads: false, analytics: false]"));
    // A reference, not a copy: the checks after the second layer read the same map as the manager
    // updates it.
    const auto& analytics = DataUsageConsentManager::CmpAnalytics();
    ASSERT_TRUE(analytics.has_value());
    EXPECT_EQ(analytics->at("Result"), DataUsageConsentManager::CmpAnalyticsValue(std::string("DenyAll")));
    EXPECT_EQ(analytics->at("ads"), DataUsageConsentManager::CmpAnalyticsValue(false));
    EXPECT_TRUE(DataUsageConsentManager::IsCmpEverRequired());

    // The settings path: a later answer overwrites the purposes, never the first result.
    EXPECT_TRUE(DataUsageConsentManager::ShowConsentFormInSettings());
    // The second layer opens within the call, with its close button shown, as no frame is stepped
    // in between.
    EXPECT_THAT(h.cmp.secondCloseButtons, ElementsAre(true));
    CmpUserResponse granular{.interaction = CmpInteraction::Granular, .consents = {{"ads", true}, {"crash", true}}};
    ScriptedCmp::FromSdkThread([&] { h.cmp.second(granular); });
    // Purposes are merged by key: "ads" turns true, "crash" is added, and "analytics", absent from
    // this answer, keeps its false.
    h.sdk.Step();
    EXPECT_EQ(analytics->at("Result"), DataUsageConsentManager::CmpAnalyticsValue(std::string("DenyAll")));
    EXPECT_EQ(analytics->at("ads"), DataUsageConsentManager::CmpAnalyticsValue(true));
    EXPECT_EQ(analytics->at("analytics"), DataUsageConsentManager::CmpAnalyticsValue(false));
    EXPECT_EQ(analytics->at("crash"), DataUsageConsentManager::CmpAnalyticsValue(true));
    ScriptedCmp::FromSdkThread([&] { h.cmp.second(std::nullopt); });
    h.sdk.Step();
    EXPECT_THAT(h.EngineLines(), Contains("[DATAUSAGECONSENTMANAGER] Second Callback: null response"));
    // Result, ads, analytics and crash. The null response neither removed nor added an entry.
    EXPECT_EQ(analytics->size(), 4u);
}

TEST(DataUsageConsentManagerTest, ConsentSdkNotAskingOrFailingLeavesItToTheInGamePromptOnce) {
    for (bool sdkFails : {false, true}) {
        ConsentHarness h;
        // A valid reply outside the EEA, so the lookup succeeds and the prompt below comes only
        // from what the SDK does.
        h.body = R"({"is_request_in_eea_or_unknown":false})";
        h.Start();
        ASSERT_TRUE(h.AwaitReply());
        ScriptedCmp::FromSdkThread([&] {
            if (sdkFails) h.cmp.error("settings missing");
            else h.cmp.ready(CmpStatus{.shouldCollectConsent = false});
        });
        h.sdk.Step(2);
        EXPECT_THAT(h.Lines(), Contains(sdkFails ? "settings missing" : "The consent-management SDK need not collect consent: DID NOT NEED EVER"));
        ASSERT_NE(h.Prompt(), nullptr);
        EXPECT_TRUE(h.cmp.firstLayouts.empty());
        DataUsageConsentManager::SetUserConsent(UserResponse::Yes);
        h.Prompt()->NotifyPromptDismissed();
        // The result is there as soon as the dismissal is reported, without another frame. It is
        // Initialized in both rounds: an SDK error does not fail the step.
        EXPECT_THAT(h.results, ElementsAre(InitializationResult::Initialized));
    }
    // The next launch remembers the answer.
    ConsentHarness next;
    // Written by hand because stored answers do not carry over between harnesses; the second round
    // of the loop above was asked again too.
    next.Store(DataUsageConsentManager::kUserConsentKey, 1);
    next.Start();
    ASSERT_TRUE(next.AwaitReply());
    ScriptedCmp::FromSdkThread([&] { next.cmp.ready(CmpStatus{.shouldCollectConsent = false}); });
    next.sdk.Step(2);
    EXPECT_EQ(next.Prompt(), nullptr);
    EXPECT_THAT(next.results, ElementsAre(InitializationResult::Initialized));
}

TEST(DataUsageConsentManagerTest, CmpOnceRequiredCountsOnlyInTheEEA) {
    ConsentHarness h;
    // The flag from an earlier launch is set, but the reply places this one outside the EEA, so
    // the flag is ignored and the settings form reports false without opening.
    h.Store(DataUsageConsentManager::kCmpRequiredKey, 1);
    h.Store(DataUsageConsentManager::kUserConsentKey, 1);
    h.body = R"({"is_request_in_eea_or_unknown":false})";
    h.Start();
    ASSERT_TRUE(h.AwaitReply());
    EXPECT_FALSE(DataUsageConsentManager::IsCmpEverRequired());
    EXPECT_FALSE(DataUsageConsentManager::ShowConsentFormInSettings());
    EXPECT_TRUE(h.cmp.secondCloseButtons.empty());
}

TEST(DataUsageConsentManagerTest, StoredAnswerOutsideTheEnumerationReadsAsUnknownWithAWarning) {
    ConsentHarness h;
    // The valid values are 0 to 2. The manager is not started, because UserConsent reads the
    // stored value directly.
    h.Store(DataUsageConsentManager::kUserConsentKey, 7);
    EXPECT_EQ(DataUsageConsentManager::UserConsent(), UserResponse::Unknown);
    EXPECT_THAT(h.Lines(), Contains("\"userConsent\" holds 7, which is no UserResponse; it reads as Unknown."));
}

TEST(DataUsageConsentManagerTest, MissingPromptTemplateEndsTheStepInsteadOfHoldingTheBoot) {
    ConsentHarness h;
    SystemReachability::SetOverride(NetworkReachability::NotReachable);
    // Written without Configure, which would name the working probe template. No geolocation URL
    // is given either, as the offline launch makes no request.
    h.sdk.WriteConfig("DataUsageConsentConfig", R"({"PromptTemplate": "Config/NoSuchPrompt"})");
    h.manager().Initialize();
    h.sdk.Step(2);
    // With no prompt on screen nobody could ever dismiss it, so the manager has to end the step by
    // itself.
    EXPECT_THAT(h.results, ElementsAre(InitializationResult::FailedToInitialize));
    EXPECT_THAT(h.Lines(), Contains(HasSubstr("\"Config/NoSuchPrompt\" cannot be instantiated")));
}

TEST(DataUsageConsentManagerTest, DocumentsOpenInThePopupOnlyWhenAskedForAndItIsReady) {
    ConsentHarness h;
    ScriptedPrivacyPopup popup;
    DataUsageConsentManager::UsePrivacyPopup(&popup);
    h.Start("/getconfig/pubvendors", "Google",
            R"(, "InGamePopUp": true, "PrivacyPolicyURL": "https://example.org/p.md", "TermsAndConditionsURL": "https://example.org/t.md")");
    // Start returns with the launch held at the privacy module, which has been initialized but has
    // not yet reported.
    EXPECT_EQ(popup.initializations, 1);
    EXPECT_EQ(h.cmp.initializations, 0) << "the geolocation clock starts after the privacy module";

    DataUsageConsentManager::OpenPrivacyPolicy();
    EXPECT_EQ(engine::Application::Get().lastOpenedURL(), "https://example.org/p.md") << "not ready: the browser";
    // The manager's callback runs inside this call, so the consent SDK is started by the next line
    // without a frame step.
    popup.Finish(InitializationResult::Initialized);
    EXPECT_EQ(h.cmp.initializations, 1);
    DataUsageConsentManager::OpenPrivacyPolicy();
    DataUsageConsentManager::OpenTermsAndConditions();
    EXPECT_THAT(popup.shown, ElementsAre("privacy", "terms"));
    // Still the first address. Had the terms gone to the browser, this would end in "t.md".
    EXPECT_EQ(engine::Application::Get().lastOpenedURL(), "https://example.org/p.md");
}

TEST(DataUsageConsentManagerTest, AdSettingsButtonExistsOnlyWhereTheDetailedDialogCanBeShown) {
    for (bool requiredBefore : {false, true}) {
        ConsentHarness h;
        // The round that differs only in this flag shows that being in the EEA is not enough; the
        // SDK must have required consent before.
        h.Store(DataUsageConsentManager::kCmpRequiredKey, requiredBefore ? 1 : 0);
        h.Store(DataUsageConsentManager::kUserConsentKey, 1);
        h.Start();  // the sandbox-like reply says EEA
        ASSERT_TRUE(h.AwaitReply());
        auto& object = h.sdk.world().CreateGameObject("AdSettings");
        auto& button = object.AddComponent<engine::Button>();
        object.AddComponent<AdSettingsButton>();
        // The button component decides on its visibility during this frame and switches its own
        // object off when there is no dialog to show.
        h.sdk.Step();
        EXPECT_EQ(object.activeSelf(), requiredBefore);
        // Invoking the event directly bypasses the hidden object, so this also shows that no
        // dialog opens from a button that should not exist.
        button.onClick.Invoke();
        EXPECT_EQ(h.cmp.secondCloseButtons.size(), requiredBefore ? 1u : 0u);
    }
}

}  // namespace
