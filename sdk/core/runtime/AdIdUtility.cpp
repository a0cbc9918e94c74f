#include "sdk/core/runtime/AdIdUtility.h"

#include "engine/platform/PlatformLog.h"

namespace BrenmoorGames::Toolkin {

void AdIdUtility::SetSource(IAdvertisingIdSource* source) { source_ = source; }

void AdIdUtility::FetchAndDo(std::function<void(std::string)> callback) {
    if (!source_) {
        engine::LogWarning("AdIdUtility", "no attribution SDK to ask for the advertising id");
        return callback("");
    }
    source_->RequestGoogleAdId(std::move(callback));
}

}  // namespace BrenmoorGames::Toolkin
