/*
 * Connects the popup's button, animator and Markdown renderer to its handlers, and passes the
 * title and text on to the parts that draw them. Close sets the animator's trigger, and the
 * animation's OnClosed event then destroys the object. Each reference is checked where it's used,
 * so with a part missing the setters do nothing and the getters return an empty string.
 */
#include "sdk/privacy/PrivacyPolicyView.h"

#include "engine/core/World.h"
#include "engine/platform/Application.h"

namespace BrenmoorGames::PrivacyPolicyPopup {

void PrivacyPolicyView::Awake() {
    if (auto* button = closeButton.Get()) button->onClick.Subscribe(this, &PrivacyPolicyView::Close);
    if (auto* anim = animator.Get()) anim->AnimationEvent("OnClosed").Subscribe(this, &PrivacyPolicyView::OnClosed);
    // Addresses inside a document open in the browser, through the platform's checks.
    if (auto* renderer = markdownRenderer.Get()) renderer->onLinkClicked.Subscribe(this, &PrivacyPolicyView::OpenLink);
}

void PrivacyPolicyView::OpenLink(std::string url) { engine::Application::Get().OpenURL(std::move(url)); }

std::string PrivacyPolicyView::Title() const {
    const engine::Text* text = title.Get();
    return text ? text->text : std::string();
}

void PrivacyPolicyView::SetTitle(std::string value) {
    if (auto* text = title.Get()) text->text = std::move(value);
}

std::string PrivacyPolicyView::Text() const {
    const engine::MarkdownRenderer* renderer = markdownRenderer.Get();
    return renderer ? renderer->Source() : std::string();
}

void PrivacyPolicyView::SetText(std::string markdown) {
    if (auto* renderer = markdownRenderer.Get()) renderer->SetSource(std::move(markdown));
}

void PrivacyPolicyView::Close() {
    // The flag is never reset, so a second call can't set the trigger again.
    if (closing_) return;
    closing_ = true;
    if (auto* button = closeButton.Get()) button->onClick.Unsubscribe(this, &PrivacyPolicyView::Close);
    auto* anim = animator.Get();
    // Without an animator the OnClosed event would never come, so the handler is called directly.
    if (!anim) return OnClosed();
    anim->SetTrigger(close);
}

void PrivacyPolicyView::OnClosed() { engine::World::Current().Destroy(gameObject()); }

}  // namespace BrenmoorGames::PrivacyPolicyPopup
