#pragma once
#include <string>

namespace BrenmoorGames::TallioModule {

/// The Admost SDK's attribution hand-over.
class AdmostAttributionSdk {
public:
    virtual ~AdmostAttributionSdk() = default;
    /// Main thread.
    virtual void SetAdjustUserId(std::string adid) = 0;
};

}  // namespace BrenmoorGames::TallioModule
