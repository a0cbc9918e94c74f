#pragma once
// The debug panel of one module: required entries (state, readiness, duration, a start
// button when the module doesn't start by itself) and, behind an expand button, the
// module's own optional entries. Entries are filed under the module's type name.
//
//     class RatovaDebugger final : public ModuleDebugger<RatovaDebugger, Ratova, RatovaConfig> {
//     protected:
//         void InitializeOptionalParameters() override {
//             AddOptionalView("Shows", [] { return Ratova::Shows(); }, 1);            // read-only
//             AddOptionalView("Enabled", [] { … }, [](bool on) { … }, 2);              // editable
//             AddOptionalButton("Show", [] { Ratova::Show(); }, 3);
//         }
//     };
//
// A view's value type is its getter's: bool, an integer, a floating-point number,
// std::string or an enumeration with ToString (and ParseEnum to be editable).
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/time/Routine.h"
#include "sdk/core/debugpanel/DebugPanel.h"
#include "sdk/core/foundation/SingletonReset.h"
#include "sdk/core/logging/TypeName.h"
#include "sdk/core/runtime/EngineMainThreadDispatcher.h"

namespace BrenmoorGames::Toolkin {

template <class TModuleDebugger, class TModule, class TModuleConfig>
class ModuleDebugger {
    struct NoSetter {};  // a view without a setter is read-only

public:
    /// How long after Initialize() the entries are added, in seconds of real time.
    static constexpr float kSetUpDelay = 5;

    static TModuleDebugger& Instance() {
        static TModuleDebugger instance;
        [[maybe_unused]] static const bool resettable = SingletonReset::RegisterRebuild(instance, [](TModuleDebugger& at) {
            at.~TModuleDebugger();
            ::new (&at) TModuleDebugger();
        });
        return instance;
    }
    static TModule& Module() { return TModule::Instance(); }
    static TModuleConfig* ModuleConfig() { return TModule::Config(); }
    static std::string Category() { return BrenmoorGames::Utilities::ShortTypeName(typeid(TModule)); }

    /// Adds the entries a few seconds from now if the app's panel is up by then; otherwise
    /// nothing is added and a later call tries again.
    void Initialize() {
        if (initialized_ || scheduled_) return;
        scheduled_ = true;
        EngineMainThreadDispatcher::Enqueue(SetUpLater());
    }
    bool initialized() const { return initialized_; }

    void ExpandOptions() {
        auto& panel = DebugPanel::Instance();
        panel.AddOptionContainer(optionalContainer_);
        panel.RemoveOptionContainer(addOptionalContainer_);
    }
    void CollapseOptions() {
        auto& panel = DebugPanel::Instance();
        panel.AddOptionContainer(addOptionalContainer_);
        panel.RemoveOptionContainer(optionalContainer_);
    }

    /// Rebuilds the optional entries (after the module's state changed their set), collapsed.
    void RefreshOptionalContainer() {
        auto options = optionalContainer_->options();
        for (std::size_t i = 1; i < options.size(); ++i) optionalContainer_->RemoveOption(options[i]);
        CollapseOptions();
        InitializeOptionalParameters();
    }

    const std::shared_ptr<OptionContainer>& OptionalContainer() const { return optionalContainer_; }

protected:
    ModuleDebugger() = default;
    virtual ~ModuleDebugger() = default;

    virtual void InitializeRequiredParameters() {
        int priority = INT_MIN;
        AddRequiredView(
            "Enabled", [] { return ModuleConfig() && ModuleConfig()->Enabled(); },
            [](bool enabled) {
                if (auto* config = ModuleConfig()) config->SetEnabled(enabled);
            },
            priority++);
        AddRequiredView("Ready", [] { return Module().Ready(); }, priority++);
        AddRequiredView("State", [] { return std::string(ToString(Module().State().Value())); }, priority++);
        if (!ModuleConfig() || !ModuleConfig()->AutoInitialize)
            AddRequiredButton("Initialize", [] { Module().Initialize(); }, priority++);
        AddRequiredView("InitializationDuration", [] { return Module().InitializationDuration(); }, priority++);
        AddButton(*addOptionalContainer_, "ExpandOptions", [this] { ExpandOptions(); }, 0);
        AddButton(*optionalContainer_, "CollapseOptions", [this] { CollapseOptions(); }, 0);
        DebugPanel::Instance().AddOptionContainer(addOptionalContainer_);
    }
    virtual void InitializeOptionalParameters() = 0;

    /// A view straight on the panel; `T` defaults to the getter's value type.
    template <class T = void, class Getter>
    void AddRequiredView(std::string name, Getter getter, int sortPriority) {
        DebugPanel::Instance().AddOption(MakeView<T>(std::move(name), std::move(getter), NoSetter{}, sortPriority));
    }
    template <class T = void, class Getter, class Setter = NoSetter>
    void AddRequiredView(std::string name, Getter getter, Setter setter, int sortPriority) {
        DebugPanel::Instance().AddOption(MakeView<T>(std::move(name), std::move(getter), std::move(setter), sortPriority));
    }
    void AddRequiredButton(std::string name, std::function<void()> callback, int sortPriority) {
        DebugPanel::Instance().AddOption(DebugOption::Button(std::move(name), Category(), sortPriority, std::move(callback)));
    }
    /// A view in the optional container, shown while the options are expanded.
    template <class T = void, class Getter>
    void AddOptionalView(std::string name, Getter getter, int sortPriority) {
        optionalContainer_->AddOption(MakeView<T>(std::move(name), std::move(getter), NoSetter{}, sortPriority));
    }
    template <class T = void, class Getter, class Setter = NoSetter>
    void AddOptionalView(std::string name, Getter getter, Setter setter, int sortPriority) {
        optionalContainer_->AddOption(MakeView<T>(std::move(name), std::move(getter), std::move(setter), sortPriority));
    }
    void AddOptionalButton(std::string name, std::function<void()> callback, int sortPriority) {
        AddButton(*optionalContainer_, std::move(name), std::move(callback), sortPriority);
    }
    void AddButton(OptionContainer& container, std::string name, std::function<void()> callback, int sortPriority) {
        container.AddOption(DebugOption::Button(std::move(name), Category(), sortPriority, std::move(callback)));
    }

private:
    template <class T, class Getter, class Setter>
    static std::shared_ptr<DebugOption> MakeView(std::string name, Getter getter, Setter setter, int sortPriority) {
        using Value = std::conditional_t<std::is_void_v<T>, std::remove_cvref_t<std::invoke_result_t<Getter&>>, T>;
        std::function<void(Value)> set;
        if constexpr (!std::is_same_v<Setter, NoSetter>) set = std::move(setter);
        return DebugOption::View<Value>(std::move(name), Category(), sortPriority,
                                        std::function<Value()>(std::move(getter)), std::move(set));
    }

    engine::Routine SetUpLater() {
        co_await engine::WaitForSecondsRealtime{kSetUpDelay};
        scheduled_ = false;
        if (!DebugPanel::Instance().IsInitialized()) co_return;
        InitializeRequiredParameters();
        InitializeOptionalParameters();
        initialized_ = true;
    }

    std::shared_ptr<OptionContainer> addOptionalContainer_ = std::make_shared<OptionContainer>();
    std::shared_ptr<OptionContainer> optionalContainer_ = std::make_shared<OptionContainer>();
    bool initialized_ = false;
    bool scheduled_ = false;  // one set-up at a time, so repeated calls don't add twice
};

}  // namespace BrenmoorGames::Toolkin
