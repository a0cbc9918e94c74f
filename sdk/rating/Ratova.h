#pragma once
// Asks the player to rate the game. A biased request shows the in-game prompt first and
// opens the store's review flow only for a good answer; a non-biased one opens the flow
// straight away. Once the player says "don't ask again" (or rates below the minimum), every
// request ends at once. Each request calls its onDismiss exactly once, when it is over.
// Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "sdk/core/lifecycle/Module.h"
#include "sdk/rating/RatovaConfig.h"
#include "sdk/rating/RatovaDebugger.h"
#include "sdk/rating/Views/UserResponse.h"

namespace BrenmoorGames::RatovaModule {

class ReviewManager;
class ReviewSdk;
namespace Views {
class RatingPromptBase;
}

class Ratova final : public Toolkin::Module<Ratova, RatovaConfig, RatovaDebugger> {
public:
    static constexpr const char* kTag = "Ratova";
    /// Preference: 1 once the player asked not to be asked again.
    static constexpr const char* kDontAskAgainKey = "DontAskAgain";
    /// May be empty.
    using OnDismiss = std::function<void()>;

    Utilities::ILog& Logger() override;

    /// The review library the requests use; null: every store flow fails at once. Not owned.
    static void UseSdk(ReviewSdk* sdk);

    /// Biased when the configuration says so, otherwise non-biased.
    static void RequestJudgement(OnDismiss onDismiss);
    static void RequestBiasedJudgement(OnDismiss onDismiss);
    static void RequestNonBiasedJudgement(OnDismiss onDismiss);

    static bool DontAskAgain();
    /// Written to the preferences store at once, so the answer survives a crash.
    static void SetDontAskAgain(bool value);

    /// The in-game prompt on screen, if any.
    static Views::RatingPromptBase* Prompt();

protected:
    /// Makes the prompt component types known to templates and binds the configuration remotely.
    void OnInject() override;
    void OnInitialize(SetResult setResult) override;

private:
    friend class Toolkin::Module<Ratova, RatovaConfig, RatovaDebugger>;
    Ratova() = default;
    ~Ratova() override;

    static void Dismiss(const OnDismiss& onDismiss);
    void OnPromptAnswered(Views::UserResponse response, const OnDismiss& onDismiss);
    engine::Routine ReviewFlow(std::shared_ptr<ReviewManager> manager, OnDismiss onDismiss);

    static inline ReviewSdk* sdk_ = nullptr;
    engine::Ref<Views::RatingPromptBase> prompt_;
    engine::OwnedComponentTypes componentTypes_;  // the prompts, while the module lives
};

}  // namespace BrenmoorGames::RatovaModule
