#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Button.h"
#include "engine/time/Routine.h"
#include "sdk/core/lifecycle/InitializationResult.h"
#include "sdk/crosspromo/Models/CrossPromo.h"
#include "sdk/crosspromo/Resolution.h"
#include "sdk/crosspromo/Views/CrossPromoImageView.h"
#include "sdk/crosspromo/Views/CrossPromoVideoView.h"

namespace BrenmoorGames::HeraldaModule::Views {

/// A promo's image or video with a button that taps it. Hidden until the module is
/// initialized; loads once while enabled, resets when disabled. The video view sits outside
/// `content`: a player on a hidden object does not run, and its picture is empty until the
/// first frame anyway.
class CrossPromoCard : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "CrossPromoCard";

    /// Shown once something is loaded.
    engine::Ref<engine::GameObject> content;
    engine::Ref<CrossPromoImageView> image;
    engine::Ref<CrossPromoVideoView> video;
    engine::Ref<engine::Button> button;
    bool LoadManually = false;
    HeraldaModule::Resolution Resolution = HeraldaModule::Resolution::HighResolution;
    bool ShowPinnedPromo = false;
    std::string PromoMap;
    bool PlayVideo = false;

    template <class V>
    void Describe(V& v) {
        v.Field("content", content);
        v.Field("image", image);
        v.Field("video", video);
        v.Field("button", button);
        v.Field("LoadManually", LoadManually);
        v.Field("Resolution", Resolution);
        v.Field("ShowPinnedPromo", ShowPinnedPromo);
        v.Field("PromoMap", PromoMap);
        v.Field("PlayVideo", PlayVideo);
    }

    /// With LoadManually: resets and loads now (at once when the module is initialized).
    void Load();
    const std::optional<Models::CrossPromo>& promo() const { return promo_; }
    /// Taps the current promo, if any.
    void Tap();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    /// A promo was chosen and is being loaded; the game's card shows its title.
    virtual void OnPromoChosen(const Models::CrossPromo&) {}

private:
    void OnState(bool init, Toolkin::InitializationResult state);
    void Subscribe();
    void Unsubscribe();
    void Reset();
    void ShowContent(bool shown);
    void OnVideoReady() { ShowContent(true); }
    void OnVideoError(const std::string& message);
    engine::Routine RetryVideo();

    std::optional<Models::CrossPromo> promo_;
    bool loaded_ = false;
    bool videoMode_ = false;
    bool subscribed_ = false;
    engine::RoutineHandle retry_;
};

}  // namespace BrenmoorGames::HeraldaModule::Views
