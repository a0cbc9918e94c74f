/*
 * Asks the registered source for the advertising id and carries the answer from the source's
 * thread to the main thread through the dispatcher's queue, so with a source the callback runs in
 * a later drain.
 */
#include "sdk/core/runtime/AdIdUtility.h"

#include "engine/platform/PlatformLog.h"
#include "sdk/core/runtime/EngineMainThreadDispatcher.h"

namespace BrenmoorGames::Toolkin {

void AdIdUtility::SetSource(IAdvertisingIdSource* source) { source_ = source; }

void AdIdUtility::FetchAndDo(std::function<void(std::string)> callback) {
    if (!source_) {
        engine::LogWarning("AdIdUtility", "no attribution SDK to ask for the advertising id");
        return callback("");
    }
    source_->RequestGoogleAdId([callback = std::move(callback)](std::string id) {
        EngineMainThreadDispatcher::Enqueue([callback, id = std::move(id)] { callback(id); });
    });
}

}  // namespace BrenmoorGames::Toolkin
