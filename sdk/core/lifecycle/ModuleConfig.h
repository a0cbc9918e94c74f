#pragma once
// The configuration asset of a module, packaged at "Config/" + the configuration type's
// name. Derived configurations list their own fields after calling ModuleConfig::Describe.
namespace BrenmoorGames::Toolkin {

class ModuleConfig {
public:
    virtual ~ModuleConfig() = default;

    /// Start the module by itself at app launch.
    bool AutoInitialize = false;
    /// A disabled module never initializes. Each configuration lists it in its own field
    /// list, under its own remote key.
    bool enabled = true;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value) { enabled = value; }
    /// Whether the module waits for a connection before it starts (most do).
    virtual bool InternetRequired() const { return true; }

    template <class V>
    void Describe(V& v) {
        v.Field("AutoInitialize", AutoInitialize);
    }
};

}  // namespace BrenmoorGames::Toolkin
