#pragma once
// The popup that shows one document: its title, a scrollable Markdown body and a close
// button. Closing plays the animator's "close" trigger; the animation's end destroys the popup,
// so the view sits on the template's root object.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"
#include "engine/render/Button.h"
#include "engine/render/MarkdownRenderer.h"
#include "engine/render/Text.h"

namespace BrenmoorGames::PrivacyPolicyPopup {

class PrivacyPolicyView : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "PrivacyPolicyView";
    static inline const int close = engine::Animator::StringToHash("close");

    engine::Ref<engine::Text> title;
    engine::Ref<engine::MarkdownRenderer> markdownRenderer;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Animator> animator;

    template <class V>
    void Describe(V& v) {
        v.Field("title", title);
        v.Field("markdownRenderer", markdownRenderer);
        v.Field("closeButton", closeButton);
        v.Field("animator", animator);
    }

    std::string Title() const;
    void SetTitle(std::string value);
    std::string Text() const;
    void SetText(std::string markdown);

    /// Starts the closing animation; without an animator the popup goes at once.
    void Close();
    /// The closing animation's end.
    void OnClosed();
    void OpenLink(std::string url);

    void Awake() override;

private:
    bool closing_ = false;
};

}  // namespace BrenmoorGames::PrivacyPolicyPopup
