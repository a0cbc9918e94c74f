/*
 * Holds back the module's initialization result until the installed version has been compared with
 * the configured minimum. The comparison waits for Nimbra, where the config was registered during
 * injection. An up-to-date app reports Initialized at once, a suggested update reports it when the
 * popup closes, and a forced one does not report at all.
 */
#include "sdk/forceupdate/Gatlor.h"

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "sdk/core/logging/LogManager.h"
#include "sdk/forceupdate/AppVersion.h"
#include "sdk/forceupdate/UpdateRequiredPopup.h"
#include "sdk/remoteconfig/Nimbra.h"

namespace BrenmoorGames::GatlorModule {

// Closed is shared by the whole class and can outlive this object, so the handler must not stay
// subscribed.
Gatlor::~Gatlor() { UpdateRequiredPopup::Closed.Unsubscribe(this, &Gatlor::OnPopupClosed); }

Utilities::ILog& Gatlor::Logger() { return Utilities::LogManager::GetLogger(kTag); }

const std::string& Gatlor::InstalledVersion() { return engine::Application::Get().version(); }

UpdateRequiredPopup* Gatlor::Popup() { return Instance().popup_.Get(); }

void Gatlor::OnInject() {
    componentTypes_.Register<UpdateRequiredPopup>();
    if (GatlorConfig* config = Config()) NimbraModule::Nimbra::RegisterConfig(config);
}

void Gatlor::OnInitialize(SetResult setResult) {
    setResult_ = std::move(setResult);
    auto& nimbra = NimbraModule::Nimbra::Instance();
    if (!nimbra.Ready()) Logger().Warn("Nimbra is required for Gatlor. Will continue after Nimbra initialization");
    // The result Nimbra passes is ignored: the comparison runs with whatever values the config
    // holds by then.
    nimbra.WhenReady([this](Toolkin::InitializationResult) { Compare(); });
}

void Gatlor::Compare() {
    if (!UpdateRequired()) return setResult_(Toolkin::InitializationResult::Initialized);
    const bool forced = Config()->forceUpdate;
    // A forced update leaves Closed unsubscribed, so closing the popup cannot release the app.
    if (!forced) UpdateRequiredPopup::Closed.Subscribe(this, &Gatlor::OnPopupClosed);
    ShowPopup();
    // Forced: no result, ever; the player can only go to the store.
    if (forced) return Logger().Info("Update required; the app waits for the update");
    // A soft popup that could not be made can never be skipped: the app goes on without it.
    if (!popup_.Get()) OnPopupClosed();
}

// A version that does not parse, on either side, counts as no update, so a mistyped setting cannot
// lock players out.
bool Gatlor::UpdateRequired() {
    const GatlorConfig& config = *Config();
    std::string problem;
    const auto minimum = AppVersion::Parse(config.minimumVersion, &problem);
    if (!minimum) {
        Logger().Warn(fmt::format("minimumVersion \"{}\" is not a version ({}); the update check is off",
                                  config.minimumVersion, problem));
        return false;
    }
    const auto installed = AppVersion::Parse(InstalledVersion(), &problem);
    if (!installed) {
        Logger().Warn(fmt::format("The installed version \"{}\" is not a version ({}); the update check is off",
                                  InstalledVersion(), problem));
        return false;
    }
    // Parts compare as numbers from the left: 1.9 is older than 1.10, and 1.2 is older than 1.2.0
    // because an absent part reads -1.
    const bool older = *installed < *minimum;
    Logger().Info(fmt::format("Installed version {}, minimum version {}: {}", installed->ToString(), minimum->ToString(),
                              older ? (config.forceUpdate ? "update required" : "update suggested") : "up to date"));
    return older;
}

void Gatlor::ShowPopup() {
    const std::string& path = Config()->gatlorPopupTemplate;
    engine::GameObject* root =
        path.empty() || !engine::World::HasCurrent() ? nullptr : engine::World::Current().InstantiateResource(path);
    UpdateRequiredPopup* popup = root ? root->GetComponentInChildren<UpdateRequiredPopup>(true) : nullptr;
    // An empty path, no current world, a failed load and a template without the component all end
    // here. A root that was created is destroyed, and popup_ becomes null, which Compare tests for
    // a soft update.
    if (!popup) {
        Logger().Error(fmt::format("The popup template \"{}\" has no UpdateRequiredPopup", path));
        if (root) engine::World::Current().Destroy(*root);
    }
    popup_ = engine::Ref<UpdateRequiredPopup>(popup);
}

void Gatlor::OnPopupClosed() {
    // Unsubscribing first keeps a later Closed event from reporting the result again. Compare also
    // calls this directly when no popup could be made.
    UpdateRequiredPopup::Closed.Unsubscribe(this, &Gatlor::OnPopupClosed);
    if (setResult_) setResult_(Toolkin::InitializationResult::Initialized);
}

}  // namespace BrenmoorGames::GatlorModule
