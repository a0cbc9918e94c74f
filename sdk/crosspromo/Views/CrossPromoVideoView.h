#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/media/VideoPlayer.h"
#include "engine/render/RawImage.h"
#include "sdk/crosspromo/Models/CrossPromo.h"

namespace BrenmoorGames::HeraldaModule::Views {

/// Plays a promo's video, looping, in a RawImage: the downloaded one, or the packaged one
/// while it downloads when the configuration allows.
class CrossPromoVideoView : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "CrossPromoVideoView";

    engine::Ref<engine::RawImage> rawImage;
    engine::Ref<engine::VideoPlayer> videoPlayer;

    /// The first frame is up.
    engine::Event<> VideoReady;
    /// The video does not play; the player's message.
    engine::Event<const std::string&> VideoError;

    template <class V>
    void Describe(V& v) {
        v.Field("rawImage", rawImage);
        v.Field("videoPlayer", videoPlayer);
    }

    /// False when nothing can be played yet (not downloaded, no packaged video).
    bool LoadVideo(const Models::CrossPromo& promo);
    void Stop();
    void PrepareAndPlayVideo();

    void Awake() override;
    void OnDestroy() override;

private:
    void OnPrepared();
    void OnError(const std::string& message);

    std::string path_;
    bool play_ = false;
};

}  // namespace BrenmoorGames::HeraldaModule::Views
