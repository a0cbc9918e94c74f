#pragma once
// The custom data every full-screen show hands to the networks: the app version, the device
// model and the OS description, as a JSON object of three strings.
#include <string>
#include <utility>
#include <vector>

namespace BrenmoorGames::TovaloModule {

class ShowCustomData {
public:
    using Entries = std::vector<std::pair<std::string, std::string>>;

    /// "app_version", "device_model", "os_version" of this device, in that order.
    static Entries OfThisDevice();
    /// The entries as a JSON object in their order. Text that is not valid UTF-8 is replaced
    /// (and reported as a warning) rather than making the show fail.
    static std::string ToJson(const Entries& entries);
};

}  // namespace BrenmoorGames::TovaloModule
