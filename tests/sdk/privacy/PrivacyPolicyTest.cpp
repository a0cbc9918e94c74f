#include "sdk/privacy/PrivacyPolicy.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/RenderComponents.h"
#include "sdk/core/lifecycle/SdkTestWorld.h"
#include "sdk/privacy/DocumentText.h"
#include "sdk/privacy/PrivacyPolicyView.h"
#include "support/LoopbackServer.h"

using namespace BrenmoorGames::PrivacyPolicyPopup;
using BrenmoorGames::Toolkin::InitializationResult;

namespace {

constexpr const char* kOfflinePrivacy =
    "WARNING: YOU ARE IN OFFLINE MODE AND \n NO PRIVACY POLICY TEXT FOUND IN CONFIG \n PLEASE ENTER PP TEXTS";
constexpr const char* kOfflineTerms =
    "WARNING: YOU ARE IN OFFLINE MODE AND \n NO TERMS AND CONDITIONS TEXT FOUND IN CONFIG \n PLEASE ENTER TC TEXTS";

// Builds a view whose root carries the given name, so that a test can tell from the shown object
// which template was used. The title, markdownRenderer and closeButton values name the children
// below. No Animator is included, which the closing test relies on.
std::string ViewTemplate(const std::string& name) {
    return R"({"name": ")" + name + R"(", "layer": "UI", "components": [{"type": "Canvas"},
        {"type": "PrivacyPolicyView", "title": "Title", "markdownRenderer": "Body", "closeButton": "Close"}],
      "children": [
        {"name": "Title", "layer": "UI", "components": [{"type": "RectTransform", "sizeDelta": [800, 100]}, {"type": "Text"}]},
        {"name": "Body", "layer": "UI", "components": [{"type": "RectTransform", "sizeDelta": [800, 1000]},
            {"type": "Text", "fontSize": 30}, {"type": "MarkdownRenderer", "text": "Body"}]},
        {"name": "Close", "layer": "UI", "components": [{"type": "RectTransform", "sizeDelta": [200, 100]},
            {"type": "Image"}, {"type": "Button"}]}]})";
}

struct Settings {
    std::string privacyUrl{};
    std::string termsUrl{};
    std::string privacyText = "built-in privacy";
    std::string termsText = "built-in terms";
    bool workOffline = false;
    float requestTimeout = 60;  // far beyond a loopback answer, however busy the machine
};

class PrivacyPolicyTest : public ::testing::Test {
protected:
    PrivacyPolicyTest() {
        engine::RegisterRenderComponents();
        server.server().Get("/privacy.md", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("# Privacy\n\n- we keep little", "text/markdown");
        });
        server.server().Get("/terms.md", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("# Terms\n\nPlay fair.", "text/markdown");
        });
        server.server().Get("/missing.md", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        server.server().Get("/latin1.md", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("caf\xE9", "text/markdown");
        });
        // 4u << 20 is 4,194,304 bytes of plain ASCII, so this answer is refused for its size and
        // not for its encoding.
        server.server().Get("/huge.md", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(4u << 20, '#'), "text/markdown");
        });
        // Holds the answer until the test sets released, or for about 500 x 10 ms = 5 s, so that a
        // failing test can't block the handler forever.
        server.server().Get("/slow.md", [this](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 500 && !released; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content("late", "text/markdown");
        });
        server.server().set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
            ++requests;
            return httplib::Server::HandlerResponse::Unhandled;
        });
        server.Start();
    }
    // Lets a waiting /slow.md handler end after its current 10 ms sleep, so that stopping the
    // server needn't sit out the 5 s.
    ~PrivacyPolicyTest() override { released = true; }

    // An empty path stays an empty address instead of becoming the server's root, which the
    // blank-address cases need.
    std::string Url(const std::string& path) const { return path.empty() ? "" : server.Url(path); }

    void Configure(const Settings& s) {
        nlohmann::json config = {
            {"Enabled", true},
            {"workOffline", s.workOffline},
            {"requestTimeout", s.requestTimeout},
            {"portraitTemplate", "Config/PortraitView"},
            {"wideScreenTemplate", "Config/WideView"},
            {"privacyPolicyUrl", s.privacyUrl},
            {"termsAndConditionsUrl", s.termsUrl},
            {"privacyPolicyText", s.privacyText},
            {"termsAndConditions", s.termsText},
        };
        sdk.WriteConfig("PrivacyPolicyConfig", config.dump());
        sdk.WriteConfig("PortraitView", ViewTemplate("PortraitView"));
        sdk.WriteConfig("WideView", ViewTemplate("WideView"));
        PrivacyPolicy::Inject();
    }

    /// Starts the module and steps frames (1/60 s of clock each) until it reports, for at
    /// most `clockSeconds`; the frames wait a little so the loopback answers can arrive.
    std::optional<InitializationResult> Run(double clockSeconds) {
        std::optional<InitializationResult> result;
        // Registered before Initialize, so a result reported within that call is caught as well.
        PrivacyPolicy::Instance().WhenReady([&](InitializationResult r) { result = r; });
        PrivacyPolicy::Instance().Initialize();
        // The limit is in clock seconds: Run(60) allows about 3600 frames, which with the 2 ms
        // sleeps is at least 7 s of real time. No report within the limit gives an empty optional.
        for (double t = 0; !result && t < clockSeconds; t += sdktest::SdkTestWorld::kStep) {
            sdk.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return result;
    }

    // Matches a part of a line, and only in lines under the module's tag, logged since the fixture
    // was built.
    bool Logged(const std::string& text) const {
        for (const std::string& line : sdktest::Lines(log, PrivacyPolicy::kTag))
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    // The server goes last: the world's connections to it close first.
    testsupport::LoopbackServer server;
    std::atomic<int> requests{0};
    std::atomic<bool> released{false};
    sdktest::SdkTestWorld sdk;
    engine::PlatformLog::ScopedCapture log;
};

TEST_F(PrivacyPolicyTest, FetchedDocumentsReplaceTheBuiltInTexts) {
    Configure({.privacyUrl = Url("/privacy.md"), .termsUrl = Url("/terms.md")});
    EXPECT_EQ(Run(60), InitializationResult::Initialized);
    EXPECT_EQ(PrivacyPolicy::PrivacyPolicyText(), "# Privacy\n\n- we keep little");
    EXPECT_EQ(PrivacyPolicy::TermsAndConditionsText(), "# Terms\n\nPlay fair.");
    EXPECT_EQ(requests, 2);
}

TEST_F(PrivacyPolicyTest, OfflineModeShowsTheWarningsWithoutAnyRequest) {
    // Both addresses are valid, so the zero requests below come from offline mode and not from
    // blank addresses. The built-in texts are empty because the warnings stand in only for missing
    // texts.
    Configure({.privacyUrl = Url("/privacy.md"), .termsUrl = Url("/terms.md"), .privacyText = "", .termsText = "",
               .workOffline = true});
    EXPECT_EQ(Run(1), InitializationResult::Initialized);
    EXPECT_TRUE(Logged("Using Offline mode"));
    EXPECT_EQ(requests, 0);
    PrivacyPolicyView* privacy = PrivacyPolicy::ShowPrivacyPopup();
    ASSERT_TRUE(privacy);
    EXPECT_EQ(privacy->Title(), "Privacy Policy");
    EXPECT_EQ(privacy->Text(), kOfflinePrivacy);
    PrivacyPolicyView* terms = PrivacyPolicy::ShowTermsAndConditions();
    ASSERT_TRUE(terms);
    EXPECT_EQ(terms->Title(), "Terms & Conditions");
    EXPECT_EQ(terms->Text(), kOfflineTerms);
}

// One way for the privacy fetch to yield nothing usable: the path asked for, the built-in text
// that must remain, and the log line expected. PrintTo shows just the name when a case fails.
struct FetchCase {
    std::string name;
    std::string path;
    std::string builtIn;
    std::string line;
    friend void PrintTo(const FetchCase& c, std::ostream* out) { *out << c.name; }
};

class PrivacyPolicyFetchTest : public PrivacyPolicyTest, public ::testing::WithParamInterface<FetchCase> {};

TEST_P(PrivacyPolicyFetchTest, AFailedOrMissingFetchKeepsTheBuiltInTextAndStillInitializes) {
    const FetchCase& c = GetParam();
    // The terms address works in each case, which shows that one document's failure doesn't hold
    // back the other.
    Configure({.privacyUrl = Url(c.path), .termsUrl = Url("/terms.md"), .privacyText = c.builtIn});
    EXPECT_EQ(Run(60), InitializationResult::Initialized);
    EXPECT_EQ(PrivacyPolicy::PrivacyPolicyText(), c.builtIn);
    EXPECT_EQ(PrivacyPolicy::TermsAndConditionsText(), "# Terms\n\nPlay fair.");
    EXPECT_TRUE(Logged(c.line)) << c.line;
}

// NotUtf8 and Megabytes get a successful answer and are refused for their content. The lambda
// makes the case name the test name, so names must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Failures, PrivacyPolicyFetchTest,
                         ::testing::Values(
                             FetchCase{"BlankAddress", "", "built-in privacy", "Privacy Policy URL is invalid, using default text"},
                             FetchCase{"BlankAddressNoText", "", "", "Privacy Policy URL is invalid"},
                             FetchCase{"NotFound", "/missing.md", "built-in privacy", "Privacy Policy couldn't be fetched"},
                             FetchCase{"NotUtf8", "/latin1.md", "built-in privacy", "Privacy Policy couldn't be fetched"},
                             FetchCase{"Megabytes", "/huge.md", "built-in privacy", "Privacy Policy couldn't be fetched"}),
                         [](const ::testing::TestParamInfo<FetchCase>& param) { return param.param.name; });

TEST_F(PrivacyPolicyTest, ASlowServerMakesTheModuleFailAtTheTimeOut) {
    // The budget of 2.5 s lies between the 2.4 s and 2.6 s of clock reached by the two advances.
    // Run isn't used because it gives no chance to look before the result.
    Configure({.privacyUrl = Url("/slow.md"), .termsUrl = Url("/terms.md"), .requestTimeout = 2.5f});
    std::optional<InitializationResult> result;
    PrivacyPolicy::Instance().WhenReady([&](InitializationResult r) { result = r; });
    PrivacyPolicy::Instance().Initialize();
    sdk.Advance(2.4);
    EXPECT_FALSE(result) << "still within the budget";
    sdk.Advance(0.2);
    EXPECT_EQ(result, InitializationResult::FailedToInitialize);
    EXPECT_FALSE(PrivacyPolicy::Instance().Ready());
    released = true;
    // 100 frames with 5 ms sleeps give the released answer at least half a second of real time to
    // arrive.
    for (int i = 0; i < 100; ++i) {
        sdk.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(PrivacyPolicy::PrivacyPolicyText(), "built-in privacy") << "a late answer changes nothing";
    EXPECT_EQ(result, InitializationResult::FailedToInitialize);
}

TEST_F(PrivacyPolicyTest, TheScreenShapeChoosesTheTemplate) {
    Configure({.workOffline = true});
    ASSERT_EQ(Run(1), InitializationResult::Initialized);
    struct Case {
        engine::Vec2 screen;
        const char* root;
    };
    // Only a screen wider than it is high gets the wide view; the square 1000 x 1000 counts as
    // portrait.
    for (const Case& c : {Case{{1920, 1080}, "WideView"}, Case{{1000, 1000}, "PortraitView"},
                          Case{{1080, 1920}, "PortraitView"}}) {
        sdk.world().input.screenSize = c.screen;
        PrivacyPolicyView* view = PrivacyPolicy::ShowPrivacyPopup();
        ASSERT_TRUE(view);
        EXPECT_EQ(view->gameObject().name, c.root) << c.screen.x << "x" << c.screen.y;
        EXPECT_EQ(view->Text(), "built-in privacy");
    }
}

TEST_F(PrivacyPolicyTest, ClosingWithoutAnAnimatorRemovesThePopup) {
    Configure({.workOffline = true});
    ASSERT_EQ(Run(1), InitializationResult::Initialized);
    PrivacyPolicyView* view = PrivacyPolicy::ShowTermsAndConditions();
    ASSERT_TRUE(view);
    // The Ref is checked after the close because the raw pointer may no longer be used once the
    // object is gone; the step lets the removal take place.
    engine::Ref<PrivacyPolicyView> ref(view);
    view->Close();
    sdk.Step();
    EXPECT_FALSE(ref.Get());
}

}  // namespace

namespace {

TEST(PrivacyPolicyTitleTest, ADocumentsOpeningHeadingIsDroppedOnlyWhenItRepeatsThePopupsTitle) {
    const struct {
        const char* markdown;
        const char* shown;
    } cases[] = {
        {"# Privacy Policy\n\nWe collect data.", "We collect data."},
        {"\n  # Privacy Policy  \r\n\r\nWe collect data.", "We collect data."},
        {"# Privacy Policy", ""},
        {"# Our promise\n\nWe collect data.", "# Our promise\n\nWe collect data."},
        {"## Privacy Policy\n\nWe collect data.", "## Privacy Policy\n\nWe collect data."},
        {"We collect data.\n# Privacy Policy", "We collect data.\n# Privacy Policy"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrivacyPolicy::WithoutTitleHeading(PrivacyPolicy::kPrivacyTitle, c.markdown), c.shown) << c.markdown;
}

TEST_F(PrivacyPolicyTest, ThePopupShowsTheTitleOnce) {
    Configure({.privacyText = "# Privacy Policy\n\nBuilt in.", .workOffline = true});
    ASSERT_EQ(Run(1), InitializationResult::Initialized);
    PrivacyPolicyView* view = PrivacyPolicy::ShowPrivacyPopup();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->Title(), "Privacy Policy");
    EXPECT_EQ(view->Text(), "Built in.");
}

}  // namespace
