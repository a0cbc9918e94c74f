/*
 * Shows promo panels after completed levels and fetches their videos a level early. Awake finds
 * the boot state and parses its promo list into prefs_; DownloadCrossPromo and CheckCrossPromotion
 * then pick entries through EntriesFor, one level ahead of and one behind the shown number. Both
 * do nothing unless the feature is enabled and the network reachable. An image panel is filled
 * directly, a video panel by the PlayWhenDownloaded routine.
 */
#include "game/hooks/CrossPromoManager.h"

#include <limits>

#include "engine/core/World.h"
#include "engine/net/WebOperation.h"
#include "engine/platform/PlatformLog.h"
#include "engine/render/Button.h"
#include "game/level/GameManager.h"
#include "game/level/IBootState.h"
#include "sdk/core/runtime/InternetConnectionManager.h"
#include "sdk/crosspromo/Heralda.h"
#include "sdk/crosspromo/Views/CrossPromoImageView.h"
#include "sdk/crosspromo/Views/CrossPromoVideoView.h"

namespace game {
namespace {
using BrenmoorGames::HeraldaModule::Heralda;
using BrenmoorGames::HeraldaModule::Resolution;
using BrenmoorGames::HeraldaModule::Views::CrossPromoImageView;
using BrenmoorGames::HeraldaModule::Views::CrossPromoVideoView;
using BrenmoorGames::Toolkin::InternetConnectionManager;
using BrenmoorGames::Toolkin::NetworkReachability;

// A panel's tap area, when its template has one, taps the promo.
void WireTap(engine::GameObject& panel, const BrenmoorGames::HeraldaModule::Models::CrossPromo& promo) {
    for (engine::Button* button : panel.GetComponentsInChildren<engine::Button>(true)) {
        // The media itself and the panel's play button both open the promoted game.
        if (button->gameObject().name != "Promo" && button->gameObject().name != "PlayButton") continue;
        // The handler captures its own copy of the promo, since the caller's is gone by the time
        // of a tap.
        button->onClick.Add(engine::DelegateKey::Named(button), [promo] { Heralda::Click(promo); });
    }
}
}  // namespace

void CrossPromoManager::Awake() {
    boot_ = engine::World::Current().FindObjectOfType<IBootState>(true);
    SetCrossPromotionPrefs();
}

void CrossPromoManager::SetCrossPromotionPrefs() {
    if (!boot_) boot_ = engine::World::Current().FindObjectOfType<IBootState>(true);
    const std::string text = boot_ ? boot_->CrossPromoPrefsText() : std::string();
    // Emptied first, so missing or malformed text leaves no promos rather than the previous list.
    prefs_.clear();
    if (text.empty()) return;
    std::string error;
    if (auto list = CrossPromoPrefsList::Parse(text, error)) prefs_ = std::move(list->crossPromoPrefs);
    else engine::LogError(kTypeName, "crossPromoPrefs is not a list of promos: " + error);
}

// With 10 levels, 23 becomes 3, while 7 and 10 stay as they are; a count of 0 turns folding off
// and avoids dividing by zero.
int CrossPromoManager::FoldLevel(int level, int count) { return count != 0 && count < level ? level % count : level; }

bool CrossPromoManager::Enabled() const {
    return boot_ && boot_->CrossPromotionEnabled() &&
           InternetConnectionManager::GetNetworkReachability() != NetworkReachability::NotReachable;
}

int CrossPromoManager::ShownLevel() const {
    auto* manager = engine::World::Current().FindObjectOfType<GameManager>(true);
    return manager ? manager->currentLevelId : 0;
}

// Matches levelId as text, so "07" never matches level 7. Several entries may share a level and
// come back in list order. The pointers refer into prefs_ and are invalid once
// SetCrossPromotionPrefs refills it.
std::vector<const CrossPromoPrefs*> CrossPromoManager::EntriesFor(int level) const {
    const std::string id = std::to_string(FoldLevel(level, boot_ ? boot_->LevelCountInThisBuild() : 0));
    std::vector<const CrossPromoPrefs*> entries;
    for (const CrossPromoPrefs& entry : prefs_)
        if (entry.levelId == id) entries.push_back(&entry);
    return entries;
}

void CrossPromoManager::DownloadCrossPromo() {
    if (!Enabled()) return;
    // The shown number stops at its largest, and so does the next one.
    const int shown = ShownLevel();
    // Shown level 5 fetches the videos of entry "6"; the comparison keeps the addition from
    // overflowing int.
    for (const CrossPromoPrefs* entry : EntriesFor(shown < std::numeric_limits<int>::max() ? shown + 1 : shown))
        if (!entry->IsImage()) Heralda::DownloadVideo(Heralda::GetMappedPromo(entry->crossPromoId));
}

void CrossPromoManager::CheckCrossPromotion() {
    // Without the module's data (it has not initialized: offline at start) there is nothing to show.
    if (!Enabled() || !Heralda::CanShowCrossPromo()) return;
    engine::World& world = engine::World::Current();
    // The shown number has already advanced: with 6 on screen, level 5 was just finished and its
    // entries apply.
    for (const CrossPromoPrefs* entry : EntriesFor(ShownLevel() - 1)) {
        engine::GameObject* panel =
            world.InstantiateResource(entry->IsImage() ? cpImagePanelTemplate : cpVideoPanelTemplate);
        if (!panel) {
            engine::LogError(kTypeName, "no cross-promotion panel template");
            return;
        }
        auto promo = Heralda::GetMappedPromo(entry->crossPromoId);
        if (!promo) return;
        WireTap(*panel, *promo);
        if (entry->IsImage()) {
            if (auto* view = panel->GetComponentInChildren<CrossPromoImageView>(true))
                view->LoadImage(*promo, Resolution::MediumResolution);
        } else if (auto* view = panel->GetComponentInChildren<CrossPromoVideoView>(true)) {
            view->VideoError.Add(engine::DelegateKey::Named(this),
                                 [](const std::string& message) { engine::LogError(kTypeName, message); });
            StartRoutine(PlayWhenDownloaded(view, *promo));
        }
    }
}

// View and promo are taken by value because the routine outlives the loop that starts it.
engine::Routine CrossPromoManager::PlayWhenDownloaded(engine::Ref<CrossPromoVideoView> view,
                                                      BrenmoorGames::HeraldaModule::Models::CrossPromo promo) {
    if (auto download = Heralda::DownloadVideo(promo)) {
        // The raw pointer stays valid because download remains in scope across the wait.
        const engine::WebOperation* running = download.get();
        co_await engine::WaitUntil([running] { return running->isDone(); });
    }
    // The panel may have gone during the download, so the view is looked up only now.
    if (auto* shown = view.Get()) shown->LoadVideo(promo);
}

}  // namespace game
