#pragma once
// The base of every in-game rating prompt: it holds the player's answer while the closing
// animation ("close" trigger) plays, and hands it on when the animation ends (OnClosed).
#include <functional>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"
#include "sdk/rating/Views/UserResponse.h"

namespace BrenmoorGames::RatovaModule::Views {

class RatingPromptBase : public engine::Component {
public:
    using Callback = std::function<void(UserResponse)>;
    static inline const int close = engine::Animator::StringToHash("close");
    /// The closing animation's end event.
    static constexpr std::string_view kClosedEvent = "OnClosed";

    engine::Ref<engine::Animator> animator;

    template <class V>
    void Describe(V& v) {
        v.Field("animator", animator);
    }

    void Awake() override;

    /// `callback` hears the answer once, after the closing animation.
    virtual void AskForRating(Callback callback);
    virtual void OnWantToRate();
    virtual void OnDontWantToRate();
    virtual void OnDontAskMeAgain();
    /// The closing animation's end; without an animator it comes at once.
    void OnClosed();

    UserResponse pendingResponse() const { return pending_; }

protected:
    /// Logs each missing reference of the template.
    virtual void Validate();
    void Answer(UserResponse response);

private:
    Callback callback_;
    UserResponse pending_ = UserResponse::WontRate;
};

}  // namespace BrenmoorGames::RatovaModule::Views
