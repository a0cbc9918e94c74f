#pragma once
// Shows a Markdown document through a wrapping Text, scrolled by dragging a finger over it;
// a tap on a link raises onLinkClicked with the link's address.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Text.h"

namespace engine {

class MarkdownRenderer : public Component {
public:
    /// The text that draws the document; its style is the body's style.
    Ref<Text> text;
    Event<std::string> onLinkClicked;

    template <class V>
    void Describe(V& v) {
        v.Field("text", text);
        v.Field("source", source_);
    }

    const std::string& Source() const { return source_; }
    /// Renders `markdown` from the top.
    void SetSource(std::string markdown);
    /// UI units from the top of the document; 0 … MaxScroll().
    float Scroll() const;
    void SetScroll(float offset);
    float MaxScroll() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Render();
    void Track();

    std::string source_;
    int fingerId_ = -1;
    float dragged_ = 0;  // pixels the tracked finger moved
};

}  // namespace engine
