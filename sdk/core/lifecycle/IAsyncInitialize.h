#pragma once
#include <functional>

#include "sdk/core/lifecycle/InitializationResult.h"

namespace BrenmoorGames::Toolkin {

/// Something that starts asynchronously and tells each caller its outcome once.
class IAsyncInitialize {
public:
    using ReadyCallback = std::function<void(InitializationResult)>;

    virtual ~IAsyncInitialize() = default;
    /// The callback runs on the main thread with the outcome, success or failure.
    virtual void WhenReady(ReadyCallback callback) = 0;
};

}  // namespace BrenmoorGames::Toolkin
