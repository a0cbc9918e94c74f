// The remote config server template arrives over the network: any text must parse into a
// template or be refused with a ProfileError, its conditions must evaluate without a crash,
// and every value it sends must read through Firebase's conversions.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "outside/common/OutsideProfiles.h"
#include "outside/firebase/RemoteConfigTemplate.h"
#include "sdk/remoteconfig/outside/ConfigValue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    outside::RemoteConfigTemplate::Device device;
    device.country = "TR";
    device.appVersion = "1.2.3";
    device.installationId = "fuzz";
    device.userProperties = {{"tier", "gold"}};
    // The same bytes as one condition expression, as a template would carry it.
    (void)outside::RemoteConfigTemplate::Evaluate(text, device);
    try {
        const auto parsed = outside::RemoteConfigTemplate::Parse(text, "fuzz");
        for (const auto& [key, value] : parsed.ValuesFor(device)) {
            const BrenmoorGames::NimbraModule::ConfigValue read{value};
            (void)read.BooleanValue();
            (void)read.LongValue();
            (void)read.DoubleValue();
        }
    } catch (const outside::ProfileError&) {
    }
    return 0;
}
