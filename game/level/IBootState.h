#pragma once
#include <string>

#include "game/level/LevelOrder.h"

namespace game {

/// What the game scene reads from the boot singleton of the loading scene. The app's
/// AppInitialize implements it; the game finds it among the loaded scenes.
class IBootState {
public:
    virtual ~IBootState() = default;
    virtual const LevelOrder& LevelOrderInUse() const = 0;
    virtual int LevelCountInThisBuild() const = 0;
    virtual bool HideAppInitializeDebugMessages() const = 0;
    virtual bool IsTester() const = 0;
    virtual bool DontShowAds() const = 0;
    virtual bool DontSendAnyEvent() const = 0;
    /// The remote data's cross-promotion list (a JSON array) and whether it is switched on.
    virtual std::string CrossPromoPrefsText() const { return {}; }
    virtual bool CrossPromotionEnabled() const { return false; }
};

/// The coloured development lines of the game and the shell, written only when the boot
/// state does not hide them.
void DevLog(const IBootState* boot, std::string_view line);

}  // namespace game
