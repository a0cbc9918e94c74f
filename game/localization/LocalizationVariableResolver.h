#pragma once
#include "engine/core/GameObject.h"
#include "game/localization/ILocalizationParamsProvider.h"

namespace game {

/// Gives translated texts the game's variables while enabled: "levelID" is the template
/// index of the level being played.
class LocalizationVariableResolver : public engine::Component, public ILocalizationParamsProvider {
public:
    static constexpr std::string_view kTypeName = "LocalizationVariableResolver";

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    std::string GetParameterValue(std::string_view name) const override;
};

}  // namespace game
