#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "game/level/IBootState.h"

namespace tools {

/// A boot state for playing one template on its own: a level order of just that template,
/// development lines hidden, no ads and no events.
class TemplateBoot : public engine::Component, public game::IBootState {
public:
    explicit TemplateBoot(const std::string& templateId) { order_.levels = {{"0", templateId}, {"1", templateId}}; }

    const game::LevelOrder& LevelOrderInUse() const override { return order_; }
    int LevelCountInThisBuild() const override { return order_.PlayableCount(); }
    bool HideAppInitializeDebugMessages() const override { return true; }
    bool IsTester() const override { return false; }
    bool DontShowAds() const override { return true; }
    bool DontSendAnyEvent() const override { return true; }

private:
    game::LevelOrder order_;
};

}  // namespace tools
