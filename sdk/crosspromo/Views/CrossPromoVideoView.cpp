/*
 * Picks a video file for a promo, has the player prepare it and shows the player's texture in the
 * RawImage once it is ready. LoadVideo chooses the path, PrepareAndPlayVideo starts the
 * preparation, and the player's events come back through OnPrepared and OnError, which raise
 * VideoReady and VideoError. Awake has to subscribe before a load for those events to arrive.
 */
#include "sdk/crosspromo/Views/CrossPromoVideoView.h"

#include "sdk/crosspromo/Heralda.h"

namespace BrenmoorGames::HeraldaModule::Views {

void CrossPromoVideoView::Awake() {
    if (auto* player = videoPlayer.Get()) {
        player->prepareCompleted.Subscribe(this, &CrossPromoVideoView::OnPrepared);
        player->errorReceived.Subscribe(this, &CrossPromoVideoView::OnError);
    }
}

void CrossPromoVideoView::OnDestroy() {
    if (auto* player = videoPlayer.Get()) {
        player->prepareCompleted.Unsubscribe(this, &CrossPromoVideoView::OnPrepared);
        player->errorReceived.Unsubscribe(this, &CrossPromoVideoView::OnError);
    }
    if (auto* target = rawImage.Get()) target->texture.reset();
}

bool CrossPromoVideoView::LoadVideo(const Models::CrossPromo& promo) {
    if (Heralda::IsVideoAvailable(promo)) {
        if (auto path = Heralda::GetVideoPath(promo)) {
            path_ = *path;
            PrepareAndPlayVideo();
            return true;
        }
    }
    const HeraldaConfig* config = Heralda::Config();
    if (!config || !config->UseLocalVideoWhileDownloading) return true;
    if (promo.localVideoPath.empty()) return false;
    auto local = Heralda::GetLocalVideoPath(promo);
    if (!local) return false;
    path_ = *local;
    PrepareAndPlayVideo();
    return true;
}

void CrossPromoVideoView::PrepareAndPlayVideo() {
    auto* player = videoPlayer.Get();
    if (!player) return;
    play_ = true;
    player->isLooping = true;
    // A path that is already prepared is played directly; any other goes through Prepare and
    // starts in OnPrepared.
    if (player->url == path_ && player->isPrepared()) return player->Play();
    player->url = path_;
    player->Prepare();
}

void CrossPromoVideoView::Stop() {
    auto* player = videoPlayer.Get();
    if (!player) return;
    // A preparation still under way is not stopped here; clearing play_ keeps OnPrepared from
    // starting the video when it finishes.
    if (!player->isPrepared()) play_ = false;
    if (player->isPlaying() || player->isPrepared()) player->Stop();
}

void CrossPromoVideoView::OnPrepared() {
    VideoReady.Invoke();
    auto* player = videoPlayer.Get();
    if (auto* target = rawImage.Get(); target && player) target->texture = player->texture();
    if (play_ && player) player->Play();
}

void CrossPromoVideoView::OnError(const std::string& message) { VideoError.Invoke(message); }

}  // namespace BrenmoorGames::HeraldaModule::Views
