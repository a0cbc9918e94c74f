#pragma once
#include <optional>
#include <string>

namespace app {

/// What the boot asks of the app-open facade: whether an ad is ready, and to show it.
/// The ad module provides it; without one the boot never waits for or shows an app-open ad.
class IAppOpenAd {
public:
    virtual ~IAppOpenAd() = default;
    virtual bool IsLoaded() const = 0;
    /// `adTag` is the placement; the boot shows without one.
    virtual void Show(const std::optional<std::string>& adTag) = 0;
};

}  // namespace app
