#pragma once
// The privacy policy and the terms shown inside the game. At initialization both Markdown
// documents are fetched within requestTimeout, the built-in texts staying when a fetch
// fails; afterwards the popups render whichever text is current. Main thread only.
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Event.h"
#include "engine/time/Routine.h"
#include "sdk/core/lifecycle/Module.h"
#include "sdk/privacy/PrivacyPolicyConfig.h"
#include "sdk/privacy/PrivacyPolicyDebugger.h"

namespace engine {
class GameObject;
struct WebResponse;
}

namespace BrenmoorGames::PrivacyPolicyPopup {

class PrivacyPolicyView;

class PrivacyPolicy final : public Toolkin::Module<PrivacyPolicy, PrivacyPolicyConfig, PrivacyPolicyDebugger> {
public:
    static constexpr const char* kTag = "PrivacyPolicy";
    /// The time-out context of the two fetches.
    static constexpr const char* kTimeoutContext = "PrivacyPolicy";
    static constexpr const char* kPrivacyTitle = "Privacy Policy";
    static constexpr const char* kTermsTitle = "Terms & Conditions";

    Utilities::ILog& Logger() override;

    /// The configuration's current texts (fetched or built-in); empty without a configuration.
    static std::string PrivacyPolicyText();
    static std::string TermsAndConditionsText();

    /// Opens the popup with the privacy policy / the terms: the wide-screen template when the
    /// screen is wider than tall, else the portrait one. Null when no template could be made.
    static PrivacyPolicyView* ShowPrivacyPopup();
    static PrivacyPolicyView* ShowTermsAndConditions();
    /// `markdown` without a first heading that only repeats `title`.
    static std::string WithoutTitleHeading(const std::string& title, const std::string& markdown);

protected:
    /// Makes the view's component type known to templates.
    void OnInject() override;
    void OnInitialize(SetResult setResult) override;

private:
    friend class Toolkin::Module<PrivacyPolicy, PrivacyPolicyConfig, PrivacyPolicyDebugger>;
    PrivacyPolicy() = default;
    ~PrivacyPolicy() override;

    static PrivacyPolicyView* Show(const std::string& title, const std::string& text);
    engine::Routine Fetch();
    void OnTimeout();
    void StopFetching();
    void StopListening();

    SetResult setResult_;
    engine::RoutineHandle fetching_;
    engine::OwnedComponentTypes componentTypes_;  // the popup's view, while the module lives
};

}  // namespace BrenmoorGames::PrivacyPolicyPopup
