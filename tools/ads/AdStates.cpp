/*
 * Writes one fixed-width row per ad format, reading each state from the Tovalo facades at the
 * moment of the call. PrintAdStates sets the order of the rows and hands Line the retry count and
 * the cap text, which CapOf builds for the interstitial and app open formats.
 */
#include "tools/ads/AdStates.h"

#include <ostream>

#include <fmt/format.h>

#include "sdk/ads/module/Tovalo.h"

namespace tools {
namespace {

using namespace BrenmoorGames::TovaloModule;

const char* YesNo(bool b) { return b ? "yes" : "no"; }

// Gives "-" until Tovalo is ready, the same mark the other formats carry, and "none" once the
// cooldown is zero or less. A cooldown of 42.4 starts the text with "42s".
std::string CapOf(const CappedFullScreenAdFacade& ad) {
    if (!Tovalo::Instance().Ready()) return "-";
    const double cooldown = ad.Cooldown();
    if (cooldown <= 0) return "none";
    return fmt::format("{:.0f}s (until {} UTC)", cooldown, ShowCap::Format(ad.NextShowTime()));
}

void Line(std::ostream& out, const char* name, const IAd& ad, const std::string& cap, int retry) {
    out << fmt::format("{:<14}enabled={:<4}loaded={:<4}loading={:<4}showing={:<4}cap={:<38}retry={}\n", name,
                       YesNo(ad.Enabled()), YesNo(ad.IsLoaded()), YesNo(ad.IsLoading()), YesNo(ad.IsShowing()), cap,
                       retry);
}

}  // namespace

void PrintAdStates(std::ostream& out) {
    Line(out, "banner", Tovalo::Banner(), "-", Tovalo::Banner().RetryAttempt());
    Line(out, "interstitial", Tovalo::Interstitial(), CapOf(Tovalo::Interstitial()),
         Tovalo::Interstitial().RetryAttempt());
    Line(out, "rewarded", Tovalo::RewardedVideo(), "-", Tovalo::RewardedVideo().RetryAttempt());
    Line(out, "appopen", Tovalo::AppOpen(), CapOf(Tovalo::AppOpen()), Tovalo::AppOpen().RetryAttempt());
    Line(out, "mrec", Tovalo::Mrec(), "-", Tovalo::Mrec().RetryAttempt());
}

}  // namespace tools
