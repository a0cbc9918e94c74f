#pragma once
// The advertising module's configuration asset, packaged at "Config/TovaloConfig". The boot
// reads its test devices before the ad module itself is part of the app.
#include <string>
#include <vector>

namespace BrenmoorGames::TovaloModule {

struct TovaloConfig {
    /// Google advertising ids of the team's devices: they become testers.
    std::vector<std::string> TestDeviceIds;

    template <class V>
    void Describe(V& v) {
        v.Field("TestDeviceIds", TestDeviceIds);
    }
};

}  // namespace BrenmoorGames::TovaloModule
