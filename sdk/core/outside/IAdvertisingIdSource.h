#pragma once
#include <functional>
#include <string>

namespace BrenmoorGames::Toolkin {

/// Where the Google advertising id comes from (the Adjust SDK).
class IAdvertisingIdSource {
public:
    virtual ~IAdvertisingIdSource() = default;
    /// Main thread. `onId` runs later on the source's own thread with the id as text ("" when
    /// there is none); the SDK side hands it to the main thread.
    virtual void RequestGoogleAdId(std::function<void(std::string)> onId) = 0;
};

}  // namespace BrenmoorGames::Toolkin
