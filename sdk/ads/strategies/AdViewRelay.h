#pragma once
// Passing the ten events of a banner or MREC object on to another object that stands for it
// (the multi banner for its members, the business banner for its current strategy).
#include "engine/core/Event.h"
#include "sdk/ads/module/IAd.h"

namespace BrenmoorGames::TovaloModule {

struct AdViewRelay {
    /// Every event of `from` is raised again on `to`, under `key`.
    static void Connect(IAdPartialScreen& from, IAdPartialScreen& to, engine::DelegateKey key);
    /// Undoes Connect for `key`.
    static void Disconnect(IAdPartialScreen& from, engine::DelegateKey key);
};

}  // namespace BrenmoorGames::TovaloModule
