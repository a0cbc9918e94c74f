#pragma once
// Where the analytics event of a tapped notification goes: the analytics module's event
// table and its Adjust and Firebase services. The app wires it to the analytics module.
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace BrenmoorGames::NotaraModule {

class TapAnalytics {
public:
    using Parameters = std::map<std::string, nlohmann::json>;

    virtual ~TapAnalytics() = default;

    /// Whether the analytics event table has an event of this name.
    virtual bool HasEvent(const std::string& name) const = 0;
    /// A custom event with the Adjust token of `name`. Main thread.
    virtual void SendAdjustEvent(const std::string& name, const Parameters& parameters) = 0;
    /// A custom event with the Firebase token of `name`. Main thread.
    virtual void SendFirebaseEvent(const std::string& name, const Parameters& parameters) = 0;
};

}  // namespace BrenmoorGames::NotaraModule
