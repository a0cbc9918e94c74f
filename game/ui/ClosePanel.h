#pragma once
#include <string_view>

#include "engine/render/Animator.h"
#include "engine/render/Button.h"
#include "game/SceneSingleton.h"

namespace game {

class IBootState;

/// On every pop-up panel: keeps GameManager's pop-up counter raised from the panel's start
/// until its close animation has ended, and then destroys the panel. The close animation
/// raises the animation event "OnClosed" when it ends.
class ClosePanel : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "ClosePanel";

    engine::Ref<engine::GameObject> panel;
    static inline const int close = engine::Animator::StringToHash("close");
    engine::Ref<engine::Animator> animator;
    bool isClosing = false;
    const IBootState* appInitialize = nullptr;
    /// Optional: a button that only closes the panel (settings, notices).
    engine::Ref<engine::Button> closeButton;

    template <class V>
    void Describe(V& v) {
        v.Field("panel", panel);
        v.Field("animator", animator);
        v.Field("closeButton", closeButton);
    }

    void Start() override;
    /// Starts the close animation. A panel without an animator stays open.
    void DestroyPanel();
    /// The end of the close animation.
    void OnClosed();
};

}  // namespace game
