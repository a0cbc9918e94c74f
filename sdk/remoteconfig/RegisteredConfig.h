#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FieldList.h"
#include "sdk/core/logging/TypeName.h"
#include "sdk/remoteconfig/BoundField.h"
#include "sdk/remoteconfig/RemoteSettingBinder.h"

namespace BrenmoorGames::NimbraModule {

/// A configuration asset registered for remote binding: its identity, its type's name and
/// how to bind the annotated fields of its one field list. The asset outlives the registration.
class RegisteredConfig {
public:
    template <engine::Describable T>
    static RegisteredConfig Of(T& asset) {
        RegisteredConfig config;
        config.identity_ = &asset;
        config.typeName_ = Utilities::ShortTypeName(typeid(T));
        config.bind_ = [&asset, name = config.typeName_] {
            RemoteSettingBinder binder(name);
            asset.Describe(binder);
            return binder.Take();
        };
        return config;
    }

    const void* identity() const { return identity_; }
    const std::string& typeName() const { return typeName_; }
    /// The asset's bound fields in declaration order.
    std::vector<std::unique_ptr<BoundField>> BindFields() const { return bind_(); }

private:
    const void* identity_ = nullptr;
    std::string typeName_;
    std::function<std::vector<std::unique_ptr<BoundField>>()> bind_;
};

}  // namespace BrenmoorGames::NimbraModule
