#pragma once
#include <functional>
#include <string>

#include "sdk/core/runtime/IAdvertisingIdSource.h"

namespace BrenmoorGames::Toolkin {

class AdIdUtility {
public:
    /// The attribution SDK to ask; the app sets it at start-up and keeps it alive.
    static void SetSource(IAdvertisingIdSource* source);
    /// Passes the Google advertising id to `callback` on the main thread; with no source
    /// set it logs a warning and passes "" at once.
    static void FetchAndDo(std::function<void(std::string)> callback);

private:
    static inline IAdvertisingIdSource* source_ = nullptr;
};

}  // namespace BrenmoorGames::Toolkin
