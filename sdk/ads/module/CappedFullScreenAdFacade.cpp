/*
 * Runs the show cap around the shared full-screen flow. Initialization starts the first-session
 * cap or logs the stored time; a close may renew the cap and reload; a failed show ends in either
 * Capped or a reload.
 */
#include "sdk/ads/module/CappedFullScreenAdFacade.h"

#include <fmt/format.h>

#include "sdk/ads/module/Tovalo.h"

namespace BrenmoorGames::TovaloModule {

void CappedFullScreenAdFacade::AfterSubscribed() {
    if (Tovalo::FirstSession()) return cap_.CapFor(Settings().*rules_.firstShowCap);
    cap_.LogNextShowTime();
}

void CappedFullScreenAdFacade::OnAdClosed(bool /*result*/) {
    const TovaloConfig& config = Settings();
    const bool reload = config.*rules_.autoLoadAfterClose;
    // Set before Closed is raised, so a listener that asks for the cooldown already sees the new
    // cap.
    if (reload) cap_.CapFor(config.*rules_.showCap);
    RestoreBanner();
    Closed.Invoke(true);
    if (!reload) return;
    Tovalo::Instance().Logger().Debug(rules_.reloadAfterClose);
    Load();
}

void CappedFullScreenAdFacade::OnAdFailedToShow() {
    FailedToShow.Invoke();
    if (const double cooldown = Cooldown(); cooldown > 0) {
        // The text is picked at run time, hence fmt::runtime; a cooldown of 12.5 fills {0} with
        // "12.5".
        const std::string message = fmt::format(fmt::runtime(rules_.cappedMessage), cooldown);
        auto& log = Tovalo::Instance().Logger();
        rules_.cappedIsError ? log.Error(message) : log.Warn(message);
        Capped.Invoke();
        return;
    }
    if (Settings().*rules_.autoLoadAfterClose) Load();
}

}  // namespace BrenmoorGames::TovaloModule
