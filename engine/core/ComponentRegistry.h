#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"

namespace engine {

/// Component types that templates can name: a factory and the reader of the type's
/// field list, registered once per type by the library that owns it.
class ComponentRegistry {
public:
    struct Entry {
        std::string typeName;
        std::function<Component&(GameObject&)> create;
        std::function<void(Component&, const nlohmann::json&, ReadContext&)> read;
    };

    template <class T>
    static void Register(std::string typeName) {
        Add(Entry{std::move(typeName), [](GameObject& go) -> Component& { return go.AddComponent<T>(); },
                  [](Component& c, const nlohmann::json& j, ReadContext& ctx) {
                      if constexpr (Describable<T>) {
                          JsonFieldReader reader(j, ctx);
                          static_cast<T&>(c).Describe(reader);
                      }
                  }});
    }
    static const Entry* Find(std::string_view typeName);

private:
    static void Add(Entry entry);
};

}  // namespace engine
