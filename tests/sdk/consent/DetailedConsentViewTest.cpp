/*
 * Tests the packaged detailed consent prompt: its localized paragraph, its two links and its
 * confirm button. The fixture instantiates the prompt and keeps pointers to the view, which owns
 * the text fields, and to the localized component, which fills them from its data store when the
 * language changes. Tests switch the language and read the paragraph back, or search it on screen
 * for a point to tap. Taps go through the consent manager to a counting popup.
 */
#include "sdk/consent/DetailedConsentView.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/render/RectTransform.h"
#include "engine/render/RenderComponents.h"
#include "sdk/consent/DataConsentLocalizedView.h"
#include "sdk/consent/DataUsageConsentManager.h"
#include "sdk/core/lifecycle/SdkSingletons.h"
#include "sdk/localization/Globra.h"
#include "support/HeadlessWorld.h"

namespace {
using namespace BrenmoorGames::ConsentModule;
using BrenmoorGames::Localization::Globra;

// The packaged detailed prompt, as the consent manager makes it from its template.
class DetailedConsentViewTest : public ::testing::Test {
protected:
    DetailedConsentViewTest() {
        // The component types are registered before the prompt is instantiated, because the
        // resource refers to them by type name.
        engine::RegisterRenderComponents();
        engine::ComponentRegistry::Register<DetailedConsentView>(DetailedConsentView::kTypeName);
        engine::ComponentRegistry::Register<DataConsentLocalizedView>(DataConsentLocalizedView::kTypeName);
        prompt = headless.world().InstantiateResource("Panels/DetailedConsentPrompt");
        // A constructor cannot use ASSERT macros, so a failed load leaves the pointers null and
        // the tests check them before use.
        if (!prompt) return;
        view = prompt->GetComponent<DetailedConsentView>();
        texts = prompt->GetComponent<DataConsentLocalizedView>();
    }
    // This body runs before the members are destroyed, so the singletons are reset while the
    // headless world still exists.
    ~DetailedConsentViewTest() override { testsupport::SdkSingletons::Reset(); }

    void ChangeLanguage(const std::string& code) {
        Globra::InvokeLanguageChange(code);
        // The event is raised by hand as well, so the texts can be read right after this helper
        // returns, without stepping a frame.
        Globra::OnLanguageChange.Invoke(code);
    }
    std::string Paragraph() const { return view->consentText.Get()->text; }
    // Uses at(), so a missing key or language throws and fails the test instead of comparing
    // against an empty string.
    std::string Text(const char* key, const std::string& code) const { return texts->dataStore.Data.at(key).at(code); }

    /// A point of the paragraph over the link `id` ("" for plain text), found by scanning it.
    std::optional<engine::Vec2> PointOver(const std::string& id) const {
        const engine::Text& paragraph = *view->consentText.Get();
        const engine::Rect area = engine::RectTransform::ScreenRect(paragraph.gameObject());
        // Samples every second unit, starting one unit inside the edges; a height of 100 gives
        // offsets 99, 97 and so on down to 1. The first match is returned, and nullopt means the
        // link was not found on screen.
        for (float y = area.position.y + area.size.y - 1; y > area.position.y; y -= 2)
            for (float x = area.position.x + 1; x < area.position.x + area.size.x; x += 2)
                if (paragraph.LinkAt({x, y}) == id) return engine::Vec2{x, y};
        return std::nullopt;
    }

    testsupport::HeadlessWorld headless;
    // Owned by the world above; the fixture only borrows these three pointers.
    engine::GameObject* prompt = nullptr;
    DetailedConsentView* view = nullptr;
    DataConsentLocalizedView* texts = nullptr;
};

TEST_F(DetailedConsentViewTest, EveryLanguageShowsTheProductAndBothGreenBoldLinks) {
    ASSERT_NE(view, nullptr);
    ASSERT_NE(texts, nullptr);
    ASSERT_NE(view->consentText.Get(), nullptr);
    for (const char* code : {"en", "de", "fr", "es", "pt", "tr", "ru", "ja"}) {
        SCOPED_TRACE(code);
        ChangeLanguage(code);
        const std::string paragraph = Paragraph();
        EXPECT_NE(paragraph.find(DetailedConsentView::kProductName), std::string::npos) << paragraph;
        EXPECT_NE(paragraph.find("<link=\"privacy\"><color=#00C000><b>" + Text("DataConsentCheckPP", code) + "</b></color></link>"),
                  std::string::npos)
            << paragraph;
        EXPECT_NE(paragraph.find("<link=\"terms\"><color=#00C000><b>" + Text("DataConsentCheckToS", code) + "</b></color></link>"),
                  std::string::npos)
            << paragraph;
        // A brace left in the text would mean that a translation has a placeholder the code does
        // not fill.
        EXPECT_EQ(paragraph.find('{'), std::string::npos) << "every placeholder filled: " << paragraph;
        EXPECT_EQ(view->thanksForDownloadingText.Get()->text, Text("ThanksForDownloading", code));
    }
}

TEST_F(DetailedConsentViewTest, ALanguageWithoutThePrivacyLinkTextKeepsThePreviousParagraph) {
    ASSERT_NE(texts, nullptr);
    ChangeLanguage("en");
    const std::string english = Paragraph();
    // Both entries must go: with "en" still present, the German paragraph could be built with the
    // English link text and the check below would fail.
    texts->dataStore.Data["DataConsentCheckPP"].erase("de");
    texts->dataStore.Data["DataConsentCheckPP"].erase("en");  // no fall-back text either
    ChangeLanguage("de");
    EXPECT_EQ(Paragraph(), english);
}

TEST_F(DetailedConsentViewTest, HighlightFormatWrapsTheTextInALinkColourAndBold) {
    EXPECT_EQ(DataConsentLocalizedView::Highlight("privacy", "Foo"),
              "<link=\"privacy\"><color=#00C000><b>Foo</b></color></link>");
}

TEST_F(DetailedConsentViewTest, ConfirmingRecordsYesAndTheClosingAnimationReportsTheDismissal) {
    ASSERT_NE(view, nullptr);
    int dismissed = 0;
    view->Set(DataUsageConsentConfig{});
    view->OnPromptDismissed = [&] { ++dismissed; };
    headless.Step();
    view->okButton.Get()->onClick.Invoke();
    EXPECT_EQ(headless.world().prefs().GetInt("userConsent", 0), 1);
    EXPECT_EQ(dismissed, 0);
    // Stops at the first dismissal or after 240 frames, so a closing animation that never ends
    // shows up as a count of 0.
    for (int i = 0; i < 240 && dismissed == 0; ++i) headless.Step();
    EXPECT_EQ(dismissed, 1);
}

struct CountingPrivacyPopup final : IPrivacyPopup {
    void Initialize() override {}
    void WhenReady(ReadyCallback) override {}
    // Ready from the start, so documents go to the popup without a launch of the manager.
    bool Ready() const override { return true; }
    void ShowPrivacyPopup() override { ++privacy; }
    void ShowTermsAndConditions() override { ++terms; }
    int privacy = 0, terms = 0;
};

TEST_F(DetailedConsentViewTest, TappingALinkOpensItsDocumentAndPlainTextDoesNothing) {
    ASSERT_NE(view, nullptr);
    CountingPrivacyPopup popup;
    DataUsageConsentManager::UsePrivacyPopup(&popup);
    // Destroyed before `popup`, so the manager never holds a pointer to a popup that is gone, even
    // when an ASSERT ends the test early.
    struct Unset {
        ~Unset() { DataUsageConsentManager::UsePrivacyPopup(nullptr); }
    } unsetAtEnd;
    // Without this setting the manager would not use the popup, and the counters would stay at 0.
    DataUsageConsentManager::Config()->InGamePopUp = true;
    ChangeLanguage("en");
    // The search below works on screen positions, so a frame is stepped after the text has
    // changed.
    headless.Step();

    const auto plain = PointOver(""), privacy = PointOver("privacy"), terms = PointOver("terms");
    // Checked before the points are dereferenced, since a link that is not found gives an empty
    // optional.
    ASSERT_TRUE(plain && privacy && terms);
    view->OnPointerClick(*plain);
    // The sum covers both counters at once: a tap on plain text must open neither document.
    EXPECT_EQ(popup.privacy + popup.terms, 0);
    view->OnPointerClick(*privacy);
    EXPECT_EQ(popup.privacy, 1);
    view->OnPointerClick(*terms);
    EXPECT_EQ(popup.terms, 1);
}

}  // namespace
