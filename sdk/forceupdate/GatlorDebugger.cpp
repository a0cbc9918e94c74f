/*
 * Feeds the debug panel from the live GatlorConfig: the views and buttons are callbacks that read
 * their field when called, so they follow later config changes instead of values captured at
 * setup.
 */
#include "sdk/forceupdate/GatlorDebugger.h"

#include <limits>
#include <string>

#include "engine/platform/Application.h"
#include "sdk/forceupdate/Gatlor.h"

namespace BrenmoorGames::GatlorModule {
namespace {
// The member pointer lets one helper serve fields of different types; without a config it gives
// false or an empty string.
template <class T>
T Read(T GatlorConfig::*field) {
    const GatlorConfig* config = Gatlor::Config();
    return config ? config->*field : T{};
}
void Open(std::string GatlorConfig::*link) { engine::Application::Get().OpenURL(Read(link)); }
}  // namespace

void GatlorDebugger::InitializeRequiredParameters() {
    ModuleDebugger::InitializeRequiredParameters();
    constexpr int lowest = std::numeric_limits<int>::min();
    AddRequiredView("forceUpdate", [] { return Read(&GatlorConfig::forceUpdate); }, lowest + 5);
    AddRequiredView("minimumVersion", [] { return Read(&GatlorConfig::minimumVersion); }, lowest + 6);
}

void GatlorDebugger::InitializeOptionalParameters() {
    AddOptionalButton("Open AppStore", [] { Open(&GatlorConfig::appStoreLink); }, 1);
    AddOptionalButton("Open PlayStore", [] { Open(&GatlorConfig::playStoreLink); }, 2);
}

}  // namespace BrenmoorGames::GatlorModule
