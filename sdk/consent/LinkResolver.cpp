#include "sdk/consent/LinkResolver.h"

#include "sdk/consent/DataUsageConsentManager.h"

namespace BrenmoorGames::ConsentModule {

// The consent manager reads the shared consent configuration and knows the popup's state.
void LinkResolver::Privacy() { DataUsageConsentManager::OpenPrivacyPolicy(); }

void LinkResolver::Terms() { DataUsageConsentManager::OpenTermsAndConditions(); }

}  // namespace BrenmoorGames::ConsentModule
