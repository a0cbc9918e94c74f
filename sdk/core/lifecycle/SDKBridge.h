#pragma once
// The start-up of an outside SDK that several modules share. It needs the network: started
// offline it fails, then retries on the first change to a reachable network.
#include <new>

#include "sdk/core/foundation/SingletonReset.h"
#include "sdk/core/lifecycle/StartupCore.h"

namespace BrenmoorGames::Toolkin {

template <class TSDKBridge>
class SDKBridge : public StartupCore<SDKBridge<TSDKBridge>> {
    using Core = StartupCore<SDKBridge>;

public:
    static TSDKBridge& Instance() {
        static TSDKBridge instance;
        [[maybe_unused]] static const bool resettable = SingletonReset::RegisterRebuild(instance, [](TSDKBridge& at) {
            at.~TSDKBridge();
            ::new (&at) TSDKBridge();
        });
        return instance;
    }

    Toolkin::InitializationResult InitializationResult() const { return this->state().result(); }
    using Core::LateInitialized;

protected:
    SDKBridge() = default;

private:
    friend Core;

    bool NeedsNetwork() { return true; }
    void OnCompleted(Toolkin::InitializationResult result) {
        this->Logger().InfoFormat("{0}Initialization complete with result: {1}", this->LatePrefix(), ToString(result));
    }
};

}  // namespace BrenmoorGames::Toolkin
