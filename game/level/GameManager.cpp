/*
 * Keeps the player's place in the level order and runs the flow between levels. Two numbers carry
 * that place: levelID picks the template and wraps at the end of the order, while currentLevelId
 * is the number shown to the player and reported in events. A completed level is reported first,
 * then progress moves on and is saved, and only then come the panel, the rating check and the ads.
 * LoadLevel is the one place that stores levelID.
 */
#include "game/level/GameManager.h"

#include <limits>

#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/platform/PlatformLog.h"
#include "game/hooks/CrossPromoManager.h"
#include "game/hooks/EventManager.h"
#include "game/level/IBootState.h"
#include "game/hooks/ILevelFlowGate.h"
#include "game/level/Level.h"
#include "game/feel/SoundManager.h"
#include "game/ui/UIManager.h"
#include "sdk/core/runtime/BGUtility.h"
#include "sdk/rating/RatovaConfig.h"

namespace game {
void GameManager::Awake() {
    auto& world = engine::World::Current();
    appInitialize = world.FindObjectOfType<IBootState>(true);
    if (!appInitialize) engine::LogError(kTypeName, "no boot state in the loaded scenes: no level order to play");
    uiManager = &UIManager::Instance();
    soundManager = &SoundManager::Instance();
    eventManager = &EventManager::Instance();
    crossPromoManager = &CrossPromoManager::Instance();
    if (!ratovaConfig)
        ratovaConfig = BrenmoorGames::Toolkin::BGUtility::LoadConfig<BrenmoorGames::RatovaModule::RatovaConfig>();
    soundManager->StopGameSound();

    levelID = engine::World::Current().prefs().GetInt(levelPrefs, 1);
    currentLevelId = engine::World::Current().prefs().GetInt(currentLevelPrefs, 1);
    // The remote level order may have become shorter since the index was stored.
    if (int count = LevelCount(); levelID < 1 || levelID > count) {
        // Without a boot state the count is 0, so every stored index ends up here and LoadLevel
        // then reports the missing template.
        engine::LogWarning(kTypeName, "stored " + levelPrefs + " " + std::to_string(levelID) +
                                          " is outside 1.." + std::to_string(count) +
                                          "; template 1 stands in and the stored index is kept");
        levelID = 1;
        // Stays set through restarts, until the player advances, steps back or selects a level.
        standIn_ = true;
    }
    if (auto* gate = Gate()) StartRoutine(gate->TryShowBanner());
}

void GameManager::OnEnable() {
    Level::startLevelEvent.Subscribe(this, &GameManager::StartLevelEvent);
    Level::complateLevelEvent.Subscribe(this, &GameManager::ComplateLevelEvent);
    Level::failLevelEvent.Subscribe(this, &GameManager::FailLevelEvent);
}

// These events belong to the Level class, not to one level, so a handler left subscribed could
// outlast this object.
void GameManager::OnDisable() {
    Level::startLevelEvent.Unsubscribe(this, &GameManager::StartLevelEvent);
    Level::complateLevelEvent.Unsubscribe(this, &GameManager::ComplateLevelEvent);
    Level::failLevelEvent.Unsubscribe(this, &GameManager::FailLevelEvent);
}

// Loading waits for Start, when Awake has read the stored index and OnEnable has subscribed to the
// level's events.
void GameManager::Start() { LoadLevel(levelID); }

void GameManager::Update() {
    // The keyboard shortcuts are ignored while this is non-zero, so they cannot change the level
    // behind a pop-up.
    if (isPopUpOpen != 0) return;
    const auto& input = engine::World::Current().input;
    using engine::Key;
    if (input.GetKeyDown(Key::N)) DebugNextLevelButton();
    if (input.GetKeyDown(Key::B)) DebugPreviousLevelButton();
    if (input.GetKeyDown(Key::R)) RestartLevel();
    if (input.GetKeyDown(Key::S)) SkipButtonClicked();
    if (input.GetKeyDown(Key::H)) HintButtonClicked();
}

int GameManager::LevelCount() const { return appInitialize ? appInitialize->LevelCountInThisBuild() : 0; }

void GameManager::LoadLevel(int id) {
    auto& world = engine::World::Current();
    if (auto* current = level.Get()) {
        world.Destroy(*current);
        // Cleared at once, so a load that fails below leaves no level instead of a reference to
        // the destroyed one.
        level.Reset();
        DevLog(appInitialize, "<color=yellow>Current Level Destroyed</color>");
    }
    levelID = id;
    bool loaded = false;
    if (!appInitialize || id < 1 || id > LevelCount()) {
        engine::LogError(kTypeName, "no level template at index " + std::to_string(id) + " of " +
                                        std::to_string(LevelCount()) + " playable levels");
    } else {
        // The index is used as it is, counting from 1: entry 0 is never picked, and 40 playable
        // levels need 41 entries in the list.
        const std::string& templateId = appInitialize->LevelOrderInUse().levels[static_cast<std::size_t>(id)].Id;
        std::string path = "Levels/" + templateId;
        if (!world.resources().Exists(path))
            engine::LogError(kTypeName, "level \"" + templateId + "\" (index " + std::to_string(id) +
                                            " of the level order) has no template at \"" + path + "\"");
        else
            loaded = (level = world.InstantiateResource(path, &transform())).Get() != nullptr;
    }
    // Only a loaded index is progress: storing one that did not load (or a stand-in) would
    // lose the real one for good once the level order or the template is mended.
    if (loaded && !standIn_) engine::World::Current().prefs().SetInt(levelPrefs, levelID);
    // Saves even when the load failed, because callers may have changed the shown number without
    // committing it.
    SaveProgress();
    DevLog(appInitialize, "<color=yellow>New Level Created</color>");
    if (auto* ui = uiManager.Get()) {
        ui->SetLevelText(currentLevelId);
        ui->ShowOrHideConfettieEffect(false);
    }
}

// Does not advance: completing the level has already moved levelID on, and a second step would
// pass over a level.
void GameManager::NextLevelButtonClicked() { LoadLevel(levelID); }
void GameManager::NextLevel() { LoadLevel(levelID); }

void GameManager::RestartLevel() {
    if (auto* events = eventManager.Get()) events->SendRestartLevelEvent();
    LoadLevel(levelID);
}
void GameManager::RestartButtonClicked() { RestartLevel(); }

ILevelFlowGate* GameManager::Gate() const { return engine::World::Current().FindObjectOfType<ILevelFlowGate>(true); }

void GameManager::Paid(std::function<void()> action) {
    // With a gate the action may run later or not at all, so callers must not count on its result
    // when this returns.
    if (auto* gate = Gate()) gate->Pay(std::move(action));
    else action();
}

// A rewarded video may finish after the game scene has gone; the paid action then does nothing.
void GameManager::SkipButtonClicked() {
    Paid([self = engine::Ref<GameManager>(this)] {
        if (auto* gm = self.Get()) gm->SkipLevel();
    });
}
void GameManager::HintButtonClicked() {
    Paid([self = engine::Ref<GameManager>(this)] {
        if (auto* gm = self.Get()) gm->ShowHint();
    });
}

void GameManager::SkipLevel() {
    if (auto* events = eventManager.Get()) events->SendSkipLevelEvent();
    // Moves on by the same path as the debug key, so a skipped level reports Complete after Skip.
    DebugNextLevelButton();
}

void GameManager::ShowHint() {
    if (auto* events = eventManager.Get()) events->SendHintUseLevelEvent();
    if (auto* go = level.Get())
        if (auto* lvl = go->GetComponent<Level>()) lvl->ShowHint();
}

void GameManager::StartLevelEvent() {
    if (auto* events = eventManager.Get()) events->SendStartLevelEvent();
    if (auto* promo = crossPromoManager.Get()) promo->DownloadCrossPromo();
}

// A crash or a killed process must not cost the player a level: every change of progress
// is committed at once (one transaction) rather than at pause or quit.
void GameManager::SaveProgress() { engine::World::Current().prefs().Save(); }

void GameManager::AdvanceAndStoreShownNumber() {
    // Moving on gives up the stored index that template 1 stood in for; from here LoadLevel stores
    // its index again.
    standIn_ = false;
    // With 40 levels, finishing template 40 leads to template 1 while the shown number goes from
    // 40 to 41. Only the shown number is stored here; the index waits until its level has loaded.
    levelID = levelID >= LevelCount() ? 1 : levelID + 1;
    // The shown number only counts up; at its largest it stays there rather than wrap negative.
    if (currentLevelId < std::numeric_limits<int>::max()) ++currentLevelId;
    engine::World::Current().prefs().SetInt(currentLevelPrefs, currentLevelId);
}

void GameManager::ComplateLevelEvent() {
    // Must come before the advance: the event manager reads currentLevelId from this object and
    // would otherwise report the next level.
    if (auto* events = eventManager.Get()) events->SendComplateLevelEvent();
    AdvanceAndStoreShownNumber();
    SaveProgress();
    if (auto* ui = uiManager.Get()) ui->ShowWinPanel();
    auto* gate = Gate();
    if (gate) gate->CheckRateUs();
    if (auto* promo = crossPromoManager.Get()) promo->CheckCrossPromotion();
    // Availability is asked last, after the win panel, the rating check and the promotion have had
    // their turn.
    if (gate && gate->isInterstitialAvailable()) gate->ShowInterstitial();
}

// Neither number changes on a fail, so a restart loads the same template.
void GameManager::FailLevelEvent() {
    if (auto* events = eventManager.Get()) events->SendFailLevelEvent();
    if (auto* ui = uiManager.Get()) ui->ShowFailPanel();
    if (auto* gate = Gate(); gate && gate->isInterstitialAvailable()) gate->ShowInterstitial();
}

void GameManager::DebugNextLevelButton() {
    if (auto* events = eventManager.Get()) events->SendComplateLevelEvent();
    AdvanceAndStoreShownNumber();
    LoadLevel(levelID);
}

void GameManager::DebugPreviousLevelButton() {
    if (auto* events = eventManager.Get()) events->SendComplateLevelEvent();
    standIn_ = false;
    // Each number wraps on its own: with 40 levels, template 1 shown as 41 steps back to template
    // 40 shown as 40.
    levelID = levelID == 1 ? LevelCount() : levelID - 1;
    currentLevelId = currentLevelId == 1 ? LevelCount() : currentLevelId - 1;
    engine::World::Current().prefs().SetInt(currentLevelPrefs, currentLevelId);
    LoadLevel(levelID);
}

void GameManager::DebugLevelSelectorButtonClicked(int id) {
    engine::World::Current().prefs().SetInt(currentLevelPrefs, id);
    currentLevelId = id;
    // A number past the end is folded into the order: 85 with 40 levels loads template 5, while
    // the shown number remains 85. The check for 0 avoids a division by zero.
    if (int count = LevelCount(); count != 0 && id > count) id %= count;
    if (id == 0) id = 1;
    standIn_ = false;
    LoadLevel(id);  // stores the index once it has loaded
}

// Shows the hint directly, without the payment that HintButtonClicked goes through.
void GameManager::DebugHintButtonClicked() { ShowHint(); }

}  // namespace game
