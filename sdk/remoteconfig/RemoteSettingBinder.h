/*
 * Collects bound fields from one walk over a field list. The walk calls Field for a field with its
 * annotations, Bind adds an entry for each RemoteSetting among them, and Take hands over the
 * result, so it belongs after the walk.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "sdk/remoteconfig/BoundField.h"
#include "sdk/remoteconfig/RemoteSetting.h"

namespace BrenmoorGames::NimbraModule {

/// Visits a field list and binds every field annotated with RemoteSetting, in order.
class RemoteSettingBinder {
public:
    explicit RemoteSettingBinder(std::string assetName) : assetName_(std::move(assetName)) {}

    template <class T, class... Annotations>
    void Field([[maybe_unused]] std::string_view name, [[maybe_unused]] T& value, Annotations&&... annotations) {
        (Bind(name, value, annotations), ...);
    }

    std::vector<std::unique_ptr<BoundField>> Take() { return std::move(fields_); }

private:
    template <class T, class Annotation>
    void Bind(std::string_view name, T& value, const Annotation& annotation) {
        // Other annotation types compile to an empty body, so they may stand beside a
        // RemoteSetting on the same field.
        if constexpr (std::is_same_v<Annotation, RemoteSetting>)
            fields_.push_back(std::make_unique<TypedBoundField<T>>(assetName_, std::string(name), annotation, value));
    }

    std::string assetName_;
    std::vector<std::unique_ptr<BoundField>> fields_;
};

}  // namespace BrenmoorGames::NimbraModule
