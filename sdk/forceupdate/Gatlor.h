#pragma once
// Stops or nags players whose installed version is older than the remote minimum. Once
// remote configuration is ready it compares the two; an older install gets the
// update-required popup. Forced mode never reports a result, so whatever waits for this
// module (the boot chain) stops at the popup; soft mode reports Initialized when the player
// skips. Main thread only.
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "sdk/core/lifecycle/Module.h"
#include "sdk/forceupdate/GatlorConfig.h"
#include "sdk/forceupdate/GatlorDebugger.h"

namespace BrenmoorGames::GatlorModule {

class UpdateRequiredPopup;

class Gatlor final : public Toolkin::Module<Gatlor, GatlorConfig, GatlorDebugger> {
public:
    static constexpr const char* kTag = "Gatlor";

    Utilities::ILog& Logger() override;

    /// The installed application's version name (the build's project version).
    static const std::string& InstalledVersion();
    /// The popup shown this launch, while it is up.
    static UpdateRequiredPopup* Popup();

protected:
    /// Makes the popup's component type known to templates and binds the configuration remotely.
    void OnInject() override;
    void OnInitialize(SetResult setResult) override;

private:
    friend class Toolkin::Module<Gatlor, GatlorConfig, GatlorDebugger>;
    Gatlor() = default;
    ~Gatlor() override;

    void Compare();
    /// True when both versions parse and the installed one is older; logs why not otherwise.
    bool UpdateRequired();
    void ShowPopup();
    void OnPopupClosed();

    SetResult setResult_;
    engine::Ref<UpdateRequiredPopup> popup_;
    engine::OwnedComponentTypes componentTypes_;  // the popup, while the module lives
};

}  // namespace BrenmoorGames::GatlorModule
