/*
 * Ties a settings button to the consent manager: the object hides where no consent dialog was
 * required, and otherwise each click reopens that dialog until the component is destroyed.
 */
#include "sdk/consent/AdSettingsButton.h"

#include "engine/core/GameObject.h"
#include "engine/render/Button.h"
#include "sdk/consent/DataUsageConsentManager.h"

namespace BrenmoorGames::ConsentModule {

void AdSettingsButton::Awake() {
    // Asked once, at creation; a later change does not show it again.
    if (!DataUsageConsentManager::IsCmpEverRequired()) return gameObject().SetActive(false);
    if (auto* button = GetComponent<engine::Button>()) button->onClick.Subscribe(this, &AdSettingsButton::OnClick);
}

void AdSettingsButton::OnDestroy() {
    if (auto* button = GetComponent<engine::Button>()) button->onClick.Unsubscribe(this, &AdSettingsButton::OnClick);
}

void AdSettingsButton::OnClick() { DataUsageConsentManager::ShowConsentFormInSettings(); }

}  // namespace BrenmoorGames::ConsentModule
