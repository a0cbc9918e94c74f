#pragma once
// The persisted earliest show time of a capped format (interstitial, app open), kept in the
// module's store under its key so that a cap outlives the run.
#include <string>

#include "sdk/ads/module/AdClock.h"

namespace BrenmoorGames::TovaloModule {

class ShowCap {
public:
    /// `key` names the value in the "Tovalo" store.
    explicit ShowCap(const char* key) : key_(key) {}

    const char* Key() const { return key_; }
    /// Now when nothing is stored.
    AdClock::Time NextShowTime() const;
    void SetNextShowTime(AdClock::Time time) const;
    /// Seconds until the next show time; negative once passed.
    double Cooldown() const;
    bool IsCapped() const { return Cooldown() > 0; }
    /// Next show time = now + `seconds`, logged as the module logs it.
    void CapFor(int seconds) const;
    /// "<key> is <time>" at debug level.
    void LogNextShowTime() const;
    /// The invariant general date-time form, "MM/dd/yyyy HH:mm:ss".
    static std::string Format(AdClock::Time time);

private:
    const char* key_;
};

}  // namespace BrenmoorGames::TovaloModule
