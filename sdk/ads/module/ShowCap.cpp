/*
 * Reads and writes one stored time per key and derives the remaining wait from it. Nothing is
 * cached: each query goes to the module's store, so a new cap counts from the next query on.
 */
#include "sdk/ads/module/ShowCap.h"

#include <fmt/chrono.h>

#include "sdk/ads/module/Tovalo.h"

namespace BrenmoorGames::TovaloModule {

AdClock::Time ShowCap::NextShowTime() const {
    return Tovalo::Store().Get<VaultryModule::DateTime>(key_, AdClock::Now());
}

void ShowCap::SetNextShowTime(AdClock::Time time) const { Tovalo::Store().Set(key_, VaultryModule::DateTime(time)); }

double ShowCap::Cooldown() const {
    // One reading of the clock: an absent value is "now" and reads as no cooldown at all.
    const AdClock::Time now = AdClock::Now();
    const auto next = Tovalo::Store().Get<VaultryModule::DateTime>(key_, now);
    return std::chrono::duration<double>(next - now).count();
}

void ShowCap::CapFor(int seconds) const {
    SetNextShowTime(AdClock::Now() + std::chrono::seconds(seconds));
    LogNextShowTime();
}

void ShowCap::LogNextShowTime() const {
    Tovalo::Instance().Logger().Debug(std::string(key_) + " is " + Format(NextShowTime()));
}

std::string ShowCap::Format(AdClock::Time time) {
    // Without the floor, %S would also print the fractions of a clock finer than seconds.
    return fmt::format("{:%m/%d/%Y %H:%M:%S}", std::chrono::floor<std::chrono::seconds>(time));
}

}  // namespace BrenmoorGames::TovaloModule
