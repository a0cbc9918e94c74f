#pragma once
#include "game/SceneSingleton.h"

namespace game {

/// The level flow's hooks into cross-promotion: fetch the current campaign when a level
/// starts, check its schedule when one is completed.
class CrossPromoManager : public Singleton<CrossPromoManager> {
public:
    static constexpr std::string_view kTypeName = "CrossPromoManager";

    void DownloadCrossPromo();
    void CheckCrossPromotion();

    int downloadRequests = 0;  // level starts seen, each asks for the current campaign
    int scheduleChecks = 0;    // completions seen, each checks the schedule
};

}  // namespace game
