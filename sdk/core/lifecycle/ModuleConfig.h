#pragma once
// The configuration asset of a module, packaged at "Config/" + the configuration type's
// name. Derived configurations list their own fields after calling ModuleConfig::Describe.
namespace BrenmoorGames::Toolkin {

class ModuleConfig {
public:
    virtual ~ModuleConfig() = default;

    /// Start the module by itself at app launch.
    bool AutoInitialize = false;

    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool InternetRequired() const = 0;

    template <class V>
    void Describe(V& v) {
        v.Field("AutoInitialize", AutoInitialize);
    }
};

}  // namespace BrenmoorGames::Toolkin
