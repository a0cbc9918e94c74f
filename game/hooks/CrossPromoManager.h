#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/hooks/CrossPromoPrefs.h"
#include "game/SceneSingleton.h"
#include "sdk/crosspromo/Models/CrossPromo.h"

namespace BrenmoorGames::HeraldaModule::Views {
class CrossPromoVideoView;
}

namespace game {

class IBootState;

/// The level flow's cross-promotion: the list (from the remote data) of which promo shows
/// after which level, as an image or a video panel; videos are fetched one level ahead.
class CrossPromoManager : public Singleton<CrossPromoManager> {
public:
    static constexpr std::string_view kTypeName = "CrossPromoManager";

    /// Panel templates holding a CrossPromoImageView / a CrossPromoVideoView among their children.
    std::string cpImagePanelTemplate = "Panels/CrossPromoImagePanel";
    std::string cpVideoPanelTemplate = "Panels/CrossPromoVideoPanel";

    template <class V>
    void Describe(V& v) {
        v.Field("cpImagePanelTemplate", cpImagePanelTemplate);
        v.Field("cpVideoPanelTemplate", cpVideoPanelTemplate);
    }

    void Awake() override;
    /// Reads the list from the boot state's remote data again.
    void SetCrossPromotionPrefs();
    /// At a level's start: fetches the videos shown after the next level.
    void DownloadCrossPromo();
    /// At a level's completion (after the shown number advanced): shows its panels.
    void CheckCrossPromotion();

    const std::vector<CrossPromoPrefs>& prefs() const { return prefs_; }
    /// `level` as a level of the build: beyond `count` levels it wraps (mod count).
    static int FoldLevel(int level, int count);

private:
    bool Enabled() const;
    int ShownLevel() const;
    std::vector<const CrossPromoPrefs*> EntriesFor(int level) const;
    engine::Routine PlayWhenDownloaded(engine::Ref<BrenmoorGames::HeraldaModule::Views::CrossPromoVideoView> view,
                                       BrenmoorGames::HeraldaModule::Models::CrossPromo promo);

    const IBootState* boot_ = nullptr;
    std::vector<CrossPromoPrefs> prefs_;
};

}  // namespace game
