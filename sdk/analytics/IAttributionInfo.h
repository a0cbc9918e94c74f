#pragma once
#include <functional>
#include <string>

namespace BrenmoorGames::TallioModule {

/// What the attribution service knows of this device.
class IAttributionInfo {
public:
    virtual ~IAttributionInfo() = default;
    /// The attribution service's device identifier.
    virtual const std::string& adid() const = 0;
};

using AttributionChangedDelegate = std::function<void(const IAttributionInfo&)>;

}  // namespace BrenmoorGames::TallioModule
