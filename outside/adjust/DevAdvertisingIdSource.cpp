/*
 * Answers a request for an advertising id from the worker thread after a drawn delay. The id is
 * settled on the calling thread before the wait, so the preferences store and the random generator
 * are used there only, and the worker task carries nothing but the finished id and the callback.
 */
#include "outside/adjust/DevAdvertisingIdSource.h"

#include <fmt/format.h>

#include "engine/platform/PlatformLog.h"

namespace outside {
namespace {

/// A random version-4 UUID, the form advertising ids take.
std::string NewUuid(std::mt19937_64& random) {
    std::uniform_int_distribution<unsigned> byte(0, 255);
    unsigned char b[16];
    for (auto& x : b) x = static_cast<unsigned char>(byte(random));
    // Byte 6 gets the version digit 4 and byte 8 the variant bits 10: 0xFF becomes 0x4F and 0xBF.
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    std::string text;
    for (int i = 0; i < 16; ++i) {
        // Hyphens before these bytes give groups of 8-4-4-4-12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += fmt::format("{:02x}", b[i]);
    }
    return text;
}

}  // namespace

DevAdvertisingIdSource::DevAdvertisingIdSource(engine::PlayerPrefs& prefs, Profile profile, std::mt19937_64 random,
                                               std::shared_ptr<OutsideClock> clock)
    : prefs_(prefs), profile_(std::move(profile)), random_(std::move(random)), worker_(kTag, std::move(clock)) {}

std::string DevAdvertisingIdSource::InstallId() {
    if (!prefs_.HasKey(kPrefsKey)) {
        // Stored and saved at once, so the next run finds the key and keeps the id.
        prefs_.SetString(kPrefsKey, NewUuid(random_));
        prefs_.Save();
    }
    return prefs_.GetString(kPrefsKey);
}

void DevAdvertisingIdSource::RequestGoogleAdId(std::function<void(std::string)> onId) {
    std::string id = profile_.advertisingId.empty() ? InstallId() : profile_.advertisingId;
    const double latency = profile_.latency.Draw(random_);
    engine::PlatformLog::Write(engine::LogSeverity::Debug, kTag,
                               fmt::format("asked for the Google advertising id; answers {} in {:.2f} s", id, latency));
    worker_.PostAfter(latency, [onId = std::move(onId), id = std::move(id)] { onId(id); });
}

}  // namespace outside
