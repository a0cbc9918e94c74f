/*
 * Carries a rating request from the optional in-game prompt to the store's review flow. The
 * caller's onDismiss travels along the chain: the step that ends the request calls it, while a
 * step that continues hands it on. The stored don't-ask-again flag is tested at the start of both
 * the biased and the non-biased path, so an accepted prompt passes the test twice. Answers from
 * the review library are brought to the main thread before ReviewFlow reads them.
 */
#include "sdk/rating/Ratova.h"

#include <fmt/format.h>

#include <optional>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/io/PlayerPrefs.h"
#include "sdk/core/logging/LogManager.h"
#include "sdk/core/runtime/EngineMainThreadDispatcher.h"
#include "sdk/core/runtime/RoutineManager.h"
#include "sdk/rating/Views/SimpleRatingPrompt.h"
#include "sdk/rating/Views/StarRatingButton.h"
#include "sdk/rating/Views/StarredRatingPrompt.h"
#include "sdk/rating/outside/ReviewSdk.h"
#include "sdk/remoteconfig/Nimbra.h"

namespace BrenmoorGames::RatovaModule {
namespace {
using Toolkin::EngineMainThreadDispatcher;

/// Where an answer from the library's thread lands; read on the main thread only.
template <class T>
struct Arrival {
    // Empty means no answer yet, which keeps waiting distinct from any answer, NoError included.
    std::optional<T> value;
    bool arrived() const { return value.has_value(); }
};
}  // namespace

Ratova::~Ratova() = default;

Utilities::ILog& Ratova::Logger() { return Utilities::LogManager::GetLogger(kTag); }

// Affects later requests only; a flow already under way keeps the manager it was started with.
void Ratova::UseSdk(ReviewSdk* sdk) { sdk_ = sdk; }

void Ratova::OnInject() {
    componentTypes_.Register<Views::SimpleRatingPrompt>();
    componentTypes_.Register<Views::StarredRatingPrompt>();
    componentTypes_.Register<Views::StarRatingButton>();
    if (RatovaConfig* config = Config()) NimbraModule::Nimbra::RegisterConfig(config);
}

void Ratova::OnInitialize(SetResult setResult) {
    auto& nimbra = NimbraModule::Nimbra::Instance();
    if (!nimbra.Ready()) Logger().Warn("Nimbra is required for Ratova. Will continue after Nimbra initialization");
    // The outcome passed in is ignored: this module reports Initialized once Nimbra calls back,
    // whatever result it brings.
    nimbra.WhenReady([setResult = std::move(setResult)](Toolkin::InitializationResult) {
        setResult(Toolkin::InitializationResult::Initialized);
    });
}

bool Ratova::DontAskAgain() {
    // A missing preference or a missing world reads as false, so asking stays allowed.
    return engine::World::HasCurrent() && engine::World::Current().prefs().GetInt(kDontAskAgainKey, 0) == 1;
}

void Ratova::SetDontAskAgain(bool value) {
    if (!engine::World::HasCurrent()) return;
    engine::PlayerPrefs& prefs = engine::World::Current().prefs();
    prefs.SetInt(kDontAskAgainKey, value ? 1 : 0);
    prefs.Save();
}

Views::RatingPromptBase* Ratova::Prompt() { return Instance().prompt_.Get(); }

void Ratova::Dismiss(const OnDismiss& onDismiss) {
    // Calling an empty std::function throws, hence the test.
    if (onDismiss) onDismiss();
}

void Ratova::RequestJudgement(OnDismiss onDismiss) {
    const RatovaConfig* config = Config();
    // Without a configuration the request goes straight to the store flow.
    if (config && config->UseBiasedRequest()) return RequestBiasedJudgement(std::move(onDismiss));
    RequestNonBiasedJudgement(std::move(onDismiss));
}

void Ratova::RequestBiasedJudgement(OnDismiss onDismiss) {
    if (DontAskAgain()) return Dismiss(onDismiss);
    Ratova& ratova = Instance();
    const RatovaConfig* config = Config();
    const std::string path = config ? config->PromptTemplate : std::string();
    engine::GameObject* root =
        path.empty() || !engine::World::HasCurrent() ? nullptr : engine::World::Current().InstantiateResource(path);
    Views::RatingPromptBase* prompt = root ? root->GetComponentInChildren<Views::RatingPromptBase>(true) : nullptr;
    if (!prompt) {
        // Without a prompt there is no answer to wait for; the caller still hears the end.
        ratova.Logger().Error(fmt::format("The prompt template \"{}\" has no RatingPromptBase", path));
        if (root) engine::World::Current().Destroy(*root);
        return Dismiss(onDismiss);
    }
    // Recorded before AskForRating because the answer clears it; a prompt that answered at once
    // would otherwise remain recorded after its end.
    ratova.prompt_ = engine::Ref<Views::RatingPromptBase>(prompt);
    engine::Ref<engine::GameObject> shown(root);
    prompt->AskForRating([shown, onDismiss = std::move(onDismiss)](Views::UserResponse response) {
        // The prompt may already be gone when the answer comes, so the reference is resolved again
        // here instead of capturing the raw root.
        if (auto* object = shown.Get()) engine::World::Current().Destroy(*object);
        Instance().OnPromptAnswered(response, onDismiss);
    });
}

void Ratova::OnPromptAnswered(Views::UserResponse response, const OnDismiss& onDismiss) {
    prompt_ = {};
    switch (response) {
        case Views::UserResponse::DontAskMeAgain:
            // The callback runs before the flag is stored, so inside it DontAskAgain() still gives
            // the old value.
            Dismiss(onDismiss);
            SetDontAskAgain(true);
            return;
        case Views::UserResponse::WontRate: return Dismiss(onDismiss);
        // Not dismissed here: the store flow takes over the callback and calls it at its own end.
        case Views::UserResponse::WillRate: return RequestNonBiasedJudgement(onDismiss);
    }
}

void Ratova::RequestNonBiasedJudgement(OnDismiss onDismiss) {
    if (DontAskAgain()) return Dismiss(onDismiss);
    Ratova& ratova = Instance();
    if (!sdk_) {
        ratova.Logger().Error("There is no review library; the review flow cannot start");
        return Dismiss(onDismiss);
    }
    Toolkin::RoutineManager::Start(ratova.ReviewFlow(sdk_->CreateReviewManager(), std::move(onDismiss)));
}

// The manager and the callback are taken by value so that the coroutine frame owns them across the
// waits; references could dangle once the caller has returned.
engine::Routine Ratova::ReviewFlow(std::shared_ptr<ReviewManager> manager, OnDismiss onDismiss) {
    struct Requested {
        ReviewErrorCode error;
        ReviewInfo info;
    };
    // Shared between this frame and the library's callback, so an answer still has somewhere to
    // land if the frame is gone by then.
    auto requested = std::make_shared<Arrival<Requested>>();
    manager->RequestReviewFlow([requested](ReviewErrorCode error, ReviewInfo info) {
        // The value is written on the main thread, where the predicate below also reads it, so no
        // lock is needed.
        EngineMainThreadDispatcher::Enqueue([requested, error, info = std::move(info)] { requested->value = {error, info}; });
    });
    // The frame keeps the arrivals alive; the awaited predicates see them through plain pointers.
    const Arrival<Requested>* request = requested.get();
    co_await engine::WaitUntil([request] { return request->arrived(); });
    // The review info is used only after NoError; any other code ends the request without a
    // launch.
    if (requested->value->error != ReviewErrorCode::NoError) {
        Logger().Error(std::string(ToString(requested->value->error)));
        Dismiss(onDismiss);
        co_return;
    }
    auto launched = std::make_shared<Arrival<ReviewErrorCode>>();
    // Needs the info from the first step, so the two steps cannot overlap or trade places.
    manager->LaunchReviewFlow(requested->value->info, [launched](ReviewErrorCode error) {
        EngineMainThreadDispatcher::Enqueue([launched, error] { launched->value = error; });
    });
    const Arrival<ReviewErrorCode>* launch = launched.get();
    co_await engine::WaitUntil([launch] { return launch->arrived(); });
    // The request is over whether or not the launch succeeded; an error is only logged.
    Dismiss(onDismiss);
    if (*launched->value != ReviewErrorCode::NoError) Logger().Error(std::string(ToString(*launched->value)));
}

}  // namespace BrenmoorGames::RatovaModule
