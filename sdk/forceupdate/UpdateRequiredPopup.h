#pragma once
// The update-required popup. Forced mode shows only the update button; soft mode shows a
// softer update button and a skip button. Updating opens the store page and leaves the popup
// up; skipping raises Closed, plays the closing animation and destroys the popup 0.15 s later.
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"
#include "engine/render/Button.h"
#include "engine/time/Routine.h"

namespace BrenmoorGames::GatlorModule {

class UpdateRequiredPopup : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "UpdateRequiredPopup";
    static inline const int close = engine::Animator::StringToHash("close");
    /// Seconds between Closed and the popup's destruction.
    static constexpr float kCloseDelay = 0.15f;

    /// Raised when the player skips the update. Main thread.
    static inline engine::Event<> Closed;

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Button> updateButton;
    engine::Ref<engine::Button> skipVersionButton;
    engine::Ref<engine::Button> updateSoftButton;

    template <class V>
    void Describe(V& v) {
        v.Field("animator", animator);
        v.Field("updateButton", updateButton);
        v.Field("skipVersionButton", skipVersionButton);
        v.Field("updateSoftButton", updateSoftButton);
    }

    bool forceUpdate() const { return forceUpdate_; }

    void Awake() override { Validate(); }
    void OnEnable() override;
    void OnDisable() override;

    virtual void OnUpdateClick();
    virtual void OnSkipVersionButton();

protected:
    /// Logs each missing reference of the template.
    virtual void Validate();
    virtual engine::Routine CloseRoutine();
    virtual void RaiseCloseEvent();

private:
    bool forceUpdate_ = false;
    bool closing_ = false;
};

}  // namespace BrenmoorGames::GatlorModule
