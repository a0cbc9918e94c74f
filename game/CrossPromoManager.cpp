#include "game/CrossPromoManager.h"

namespace game {

// Until a cross-promotion campaign source is part of the app there is nothing to fetch
// or show; the counts let the level flow's calls be observed.
void CrossPromoManager::DownloadCrossPromo() { ++downloadRequests; }
void CrossPromoManager::CheckCrossPromotion() { ++scheduleChecks; }

}  // namespace game
