/*
 * Shows one promo as an image or a video, driven by the module's state. Enabling the card
 * subscribes it, and OnState then picks a promo and loads its media. A video that cannot be loaded
 * yet is tried again by a routine once its download ends. Disabling stops or unloads the media and
 * drops the subscription.
 */
#include "sdk/crosspromo/Views/CrossPromoCard.h"

#include "engine/net/WebOperation.h"
#include "sdk/crosspromo/Heralda.h"

namespace BrenmoorGames::HeraldaModule::Views {

void CrossPromoCard::Awake() {
    if (auto* view = video.Get()) {
        view->VideoReady.Subscribe(this, &CrossPromoCard::OnVideoReady);
        view->VideoError.Subscribe(this, &CrossPromoCard::OnVideoError);
    }
    if (auto* tap = button.Get()) tap->onClick.Subscribe(this, &CrossPromoCard::Tap);
}

void CrossPromoCard::OnDestroy() {
    Unsubscribe();
    if (auto* view = video.Get()) {
        view->VideoReady.Unsubscribe(this, &CrossPromoCard::OnVideoReady);
        view->VideoError.Unsubscribe(this, &CrossPromoCard::OnVideoError);
    }
    if (auto* tap = button.Get()) tap->onClick.Unsubscribe(this, &CrossPromoCard::Tap);
}

void CrossPromoCard::OnEnable() {
    if (loaded_) return;
    // A manual card stays hidden and unsubscribed until Load is called.
    if (LoadManually) return ShowContent(false);
    Subscribe();
}

void CrossPromoCard::OnDisable() {
    Reset();
    Unsubscribe();
}

void CrossPromoCard::Load() {
    if (LoadManually) {
        // Both calls clear flags that would block a new load: OnState skips a loaded card, and
        // Subscribe returns early while subscribed.
        Reset();
        Unsubscribe();
        Subscribe();
    } else if (!loaded_) {
        Unsubscribe();
    }
}

void CrossPromoCard::Tap() {
    if (promo_) Heralda::Click(*promo_);
}

void CrossPromoCard::Subscribe() {
    // The flag makes repeated calls harmless, as when OnDisable and OnDestroy both unsubscribe.
    if (subscribed_) return;
    subscribed_ = true;
    Heralda::Instance().State().Subscribe(this, &CrossPromoCard::OnState);
}

void CrossPromoCard::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    Heralda::Instance().State().Unsubscribe(this, &CrossPromoCard::OnState);
}

void CrossPromoCard::Reset() {
    // The mode tells which view holds content, so it is read before being cleared below.
    if (videoMode_) {
        if (auto* view = video.Get()) view->Stop();
    } else if (auto* view = image.Get()) {
        view->Unload();
    }
    loaded_ = false;
    videoMode_ = false;
    // A retry left running would load a video into a card already reset.
    if (retry_) StopRoutine(retry_);
    retry_ = {};
}

void CrossPromoCard::OnState(bool, Toolkin::InitializationResult) {
    // Tested before `loaded_`, so a loaded card is hidden too when no promo can be shown.
    if (!Heralda::CanShowCrossPromo()) return ShowContent(false);
    if (loaded_) return;
    // The pinned choice wins over PromoMap; with neither, the promo is random.
    promo_ = ShowPinnedPromo ? Heralda::GetPinnedPromo()
             : PromoMap.empty() ? Heralda::GetRandomPromo()
                                : Heralda::GetMappedPromo(PromoMap);
    if (!promo_) return ShowContent(false);
    OnPromoChosen(*promo_);
    // Set only once a promo is found, so a card without one tries again on the next state change.
    loaded_ = true;
    if (PlayVideo) {
        videoMode_ = true;
        ShowContent(false);
        auto* view = video.Get();
        if (view && !view->LoadVideo(*promo_)) {
            if (retry_) StopRoutine(retry_);
            retry_ = StartRoutine(RetryVideo());
        }
        return;
    }
    auto* view = image.Get();
    // Content appears only when there is an image view and its load succeeds.
    ShowContent(view && view->LoadImage(*promo_, Resolution));
}

engine::Routine CrossPromoCard::RetryVideo() {
    if (auto download = Heralda::DownloadVideo(promo_)) {
        // The raw pointer stays valid during the wait because `download` keeps the operation alive
        // in the coroutine.
        const engine::WebOperation* running = download.get();
        co_await engine::WaitUntil([running] { return running->isDone(); });
    } else {
        co_await engine::NextFrame{};
    }
    co_await engine::NextFrame{};
    // Cleared before the last step, so a later Reset does not stop a finished routine.
    retry_ = {};
    // The view is fetched again because frames have passed. The result is ignored, so there is one
    // retry per load.
    if (auto* view = video.Get(); view && promo_) view->LoadVideo(*promo_);
}

void CrossPromoCard::OnVideoError(const std::string& message) { Heralda::Instance().Logger().Error(message); }

void CrossPromoCard::ShowContent(bool shown) {
    if (auto* shownObject = content.Get()) shownObject->SetActive(shown);
}

}  // namespace BrenmoorGames::HeraldaModule::Views
