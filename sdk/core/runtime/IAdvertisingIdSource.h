#pragma once
#include <functional>
#include <string>

namespace BrenmoorGames::Toolkin {

/// Where the Google advertising id comes from (the attribution SDK).
class IAdvertisingIdSource {
public:
    virtual ~IAdvertisingIdSource() = default;
    /// `onId` runs later on the main thread with the id as text ("" when there is none).
    virtual void RequestGoogleAdId(std::function<void(std::string)> onId) = 0;
};

}  // namespace BrenmoorGames::Toolkin
