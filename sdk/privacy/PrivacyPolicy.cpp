/*
 * Loads two Markdown documents into the configuration during initialization and later shows either
 * of them in a popup. OnInitialize starts Fetch, which overwrites the configuration's text fields
 * in place, and the popups read those same fields. Fetch and OnTimeout compete to report the
 * result, so whichever comes first shuts the other down before calling setResult_. A failed
 * download leaves its old text and still counts as initialized; running out of time does not.
 */
#include "sdk/privacy/PrivacyPolicy.h"

#include <algorithm>

#include <memory>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/net/EndpointOverride.h"
#include "engine/net/WebRequests.h"
#include "engine/render/Canvas.h"
#include "sdk/core/logging/LogManager.h"
#include "sdk/core/runtime/RoutineManager.h"
#include "sdk/core/runtime/TimeoutManager.h"
#include "sdk/privacy/DocumentText.h"
#include "sdk/privacy/PrivacyPolicyView.h"

namespace BrenmoorGames::PrivacyPolicyPopup {
namespace {

constexpr const char* kOfflinePrivacyText =
    "WARNING: YOU ARE IN OFFLINE MODE AND \n NO PRIVACY POLICY TEXT FOUND IN CONFIG \n PLEASE ENTER PP TEXTS";
constexpr const char* kOfflineTermsText =
    "WARNING: YOU ARE IN OFFLINE MODE AND \n NO TERMS AND CONDITIONS TEXT FOUND IN CONFIG \n PLEASE ENTER TC TEXTS";

// An empty string counts as blank too, since the search then finds nothing either.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

/// One document's fetch and the log lines for its outcomes.
struct Document {
    const char* name;  // "Privacy Policy", "Terms and conditions"
    // Both references point into the configuration, so assigning text in Finish changes what the
    // popups read.
    const std::string& url;
    std::string& text;
    // Stays null when the URL is blank, which Finish reports as an invalid URL.
    std::shared_ptr<engine::WebOperation> request;

    void Start() {
        if (IsBlank(url)) return;
        request = engine::WebRequests::Of(engine::World::Current())
                      .Get({.url = engine::EndpointOverride::Resolve(url), .maxResponseBytes = DocumentText::kMaxBytes});
    }

    // Reads the response, so it must run after the request has been awaited. The text is replaced
    // as a whole or left untouched.
    void Finish(Utilities::ILog& log) const {
        const std::string title = name;
        if (!request) {
            if (text.empty())
                log.Error(title + " URL is invalid");
            else
                log.Warn(title + " URL is invalid, using default text");
            return;
        }
        const engine::WebResponse& response = request->response();
        std::string problem;
        // A transport error is reported first; the body is judged only once the response itself is
        // ok.
        if (!response.ok())
            problem = response.message.empty() ? std::string(engine::ToString(response.error)) : response.message;
        else
            problem = DocumentText::Problem(response.body);
        if (!problem.empty()) {
            log.Error(title + " couldn't be fetched");
            log.Warn(title + ": " + problem + "; the built-in text stays");
            return;
        }
        text = response.body;
    }
};

}  // namespace

PrivacyPolicy::~PrivacyPolicy() = default;

void PrivacyPolicy::OnInject() {
    componentTypes_.Register<PrivacyPolicyView>();
}

Utilities::ILog& PrivacyPolicy::Logger() { return Utilities::LogManager::GetLogger(kTag); }

std::string PrivacyPolicy::PrivacyPolicyText() {
    const PrivacyPolicyConfig* config = Config();
    return config ? config->privacyPolicyText : std::string();
}

std::string PrivacyPolicy::TermsAndConditionsText() {
    const PrivacyPolicyConfig* config = Config();
    return config ? config->termsAndConditions : std::string();
}

// With the title "Privacy Policy", "# Privacy Policy ##\r\n\r\nBody" becomes "Body": the trailing
// \r, hashes and spaces are trimmed from the heading before it is compared. A "## " heading is
// kept, because its second character is not a space.
std::string PrivacyPolicy::WithoutTitleHeading(const std::string& title, const std::string& markdown) {
    // The documents open with their own heading; the popup's title already says it.
    std::size_t start = markdown.find_first_not_of(" \t\r\n");
    if (start == std::string::npos || markdown.compare(start, 2, "# ") != 0) return markdown;
    // Without a line break the heading runs to the end of the text, and a matching one then leaves
    // an empty string.
    const std::size_t end = std::min(markdown.find('\n', start), markdown.size());
    std::string heading = markdown.substr(start + 2, end - start - 2);
    while (!heading.empty() && (heading.back() == ' ' || heading.back() == '\r' || heading.back() == '#')) heading.pop_back();
    // The match is exact, so "# Terms and Conditions" stays under the title "Terms & Conditions".
    if (heading != title) return markdown;
    const std::size_t rest = markdown.find_first_not_of(" \t\r\n", end);
    return rest == std::string::npos ? std::string() : markdown.substr(rest);
}

PrivacyPolicyView* PrivacyPolicy::ShowPrivacyPopup() { return Show(kPrivacyTitle, PrivacyPolicyText()); }

PrivacyPolicyView* PrivacyPolicy::ShowTermsAndConditions() { return Show(kTermsTitle, TermsAndConditionsText()); }

PrivacyPolicyView* PrivacyPolicy::Show(const std::string& title, const std::string& text) {
    const PrivacyPolicyConfig* config = Config();
    if (!config || !engine::World::HasCurrent()) return nullptr;
    engine::World& world = engine::World::Current();
    const engine::Vec2 screen = engine::Canvas::ScreenSize(world);
    // A square screen gets the portrait template.
    const std::string& path = screen.x > screen.y ? config->wideScreenTemplate : config->portraitTemplate;
    engine::GameObject* root = path.empty() ? nullptr : world.InstantiateResource(path);
    PrivacyPolicyView* view = root ? root->GetComponentInChildren<PrivacyPolicyView>() : nullptr;
    if (!view) {
        Instance().Logger().Error("The privacy popup template \"" + path + "\" has no PrivacyPolicyView");
        // A root without the view would otherwise stay in the world with nobody holding it.
        if (root) world.Destroy(*root);
        return nullptr;
    }
    view->SetTitle(title);
    view->SetText(WithoutTitleHeading(title, text));
    return view;
}

void PrivacyPolicy::OnInitialize(SetResult setResult) {
    // Kept as a member because either Fetch or OnTimeout may deliver the result, long after this
    // call has returned.
    setResult_ = std::move(setResult);
    auto* timeouts = Toolkin::TimeoutManager::Instance();
    if (!timeouts) return setResult_(Toolkin::InitializationResult::FailedToInitialize);  // shutting down
    // The context has to exist before Fetch starts listening to it.
    timeouts->CreateContext(kTimeoutContext, Config()->requestTimeout);
    fetching_ = Toolkin::RoutineManager::Start(Fetch());
}

engine::Routine PrivacyPolicy::Fetch() {
    Toolkin::TimeoutManager::Instance()->StartListeningForTimeout(kTimeoutContext, this, &PrivacyPolicy::OnTimeout);
    PrivacyPolicyConfig& config = *Config();
    if (config.workOffline) {
        Logger().Info("Using Offline mode");
        // Only an empty text gets the placeholder; a configured one stays.
        if (config.privacyPolicyText.empty()) config.privacyPolicyText = kOfflinePrivacyText;
        if (config.termsAndConditions.empty()) config.termsAndConditions = kOfflineTermsText;
    } else {
        Document privacy{"Privacy Policy", config.privacyPolicyUrl, config.privacyPolicyText, nullptr};
        Document terms{"Terms and conditions", config.termsAndConditionsUrl, config.termsAndConditions, nullptr};
        // Both downloads start before either is awaited, so they overlap: two of 2 seconds each
        // take about 2 seconds rather than 4, which fits the default limit of 2.5.
        privacy.Start();
        terms.Start();
        if (privacy.request) co_await engine::WaitFor(*privacy.request);
        // Applied before the terms are awaited, so a time-out during that second wait leaves the
        // new privacy text in place. Terms that arrive early are not applied until the privacy
        // request has ended.
        privacy.Finish(Logger());
        if (terms.request) co_await engine::WaitFor(*terms.request);
        terms.Finish(Logger());
    }
    // Stops listening before reporting, so that a late time-out cannot announce a failure after
    // the success.
    StopListening();
    fetching_ = {};
    setResult_(Toolkin::InitializationResult::Initialized);
}

void PrivacyPolicy::OnTimeout() {
    // The routine is stopped first; otherwise it could resume and report Initialized after the
    // failure below.
    StopFetching();
    StopListening();
    if (setResult_) setResult_(Toolkin::InitializationResult::FailedToInitialize);
}

void PrivacyPolicy::StopListening() {
    if (auto* timeouts = Toolkin::TimeoutManager::Instance())
        timeouts->StopListeningForTimeout(kTimeoutContext, this, &PrivacyPolicy::OnTimeout);
}

void PrivacyPolicy::StopFetching() {
    if (fetching_) Toolkin::RoutineManager::Stop(fetching_);
    fetching_ = {};
}

}  // namespace BrenmoorGames::PrivacyPolicyPopup
