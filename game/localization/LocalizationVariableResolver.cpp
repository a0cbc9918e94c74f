/*
 * Registers with TextLocalization while enabled and answers one variable name, reading the number
 * from GameManager at each request, so there is no copy here that could go stale.
 */
#include "game/localization/LocalizationVariableResolver.h"

#include "game/level/GameManager.h"
#include "game/localization/TextLocalization.h"

namespace game {

void LocalizationVariableResolver::OnEnable() { TextLocalization::AddParamsProvider(*this); }
void LocalizationVariableResolver::OnDisable() { TextLocalization::RemoveParamsProvider(*this); }
void LocalizationVariableResolver::OnDestroy() { OnDisable(); }

std::string LocalizationVariableResolver::GetParameterValue(std::string_view name) const {
    if (name == "levelID") return std::to_string(GameManager::Instance().levelID);
    return {};
}

}  // namespace game
