/*
 * Builds the packaged settings in two passes: the asset or the built-in defaults come first, then
 * a field visitor fills the string fields still empty from text resources.
 */
#include "app/RemoteData.h"

#include <type_traits>

#include "engine/core/Assets.h"
#include "engine/io/Resources.h"
#include "engine/platform/PlatformLog.h"

namespace app {
namespace {

/// Fills each empty field annotated with PackagedText from its text resource.
struct PackagedTextReader {
    const engine::Resources& resources;

    template <class T, class... Annotations>
    void Field(std::string_view, T& value, const Annotations&... annotations) {
        // The type test drops int and bool fields, which Fill could not bind; strings try their
        // annotations left to right.
        if constexpr (std::is_same_v<T, std::string>) (Fill(value, annotations), ...);
    }

private:
    void Fill(std::string& value, const PackagedText& text) const {
        // Text already in the asset wins; a missing resource leaves the field empty.
        if (value.empty()) value = resources.LoadText(text.resource).value_or("");
    }
    template <class Other>
    void Fill(std::string&, const Other&) const {}
};

}  // namespace

RemoteData RemoteData::Packaged(const engine::Resources& resources) {
    auto packaged = engine::LoadAsset<RemoteData>(resources, "RemoteData");
    if (!packaged) engine::LogError("RemoteData", "no usable packaged RemoteData; using built-in defaults");
    RemoteData data = packaged.value_or(RemoteData{});
    PackagedTextReader texts{resources};
    data.Describe(texts);
    return data;
}

}  // namespace app
