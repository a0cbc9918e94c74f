#pragma once
#include <functional>
#include <string>

#include "sdk/core/outside/IAdvertisingIdSource.h"

namespace BrenmoorGames::Toolkin {

class AdIdUtility {
public:
    /// The Adjust SDK to ask; the app sets it at start-up and keeps it alive.
    static void SetSource(IAdvertisingIdSource* source);
    /// Passes the Google advertising id to `callback` on the main thread (the source answers
    /// on its own thread; the answer is posted to EngineMainThreadDispatcher). With no
    /// source set it logs a warning and passes "" at once. Main thread.
    static void FetchAndDo(std::function<void(std::string)> callback);

private:
    static inline IAdvertisingIdSource* source_ = nullptr;
};

}  // namespace BrenmoorGames::Toolkin
