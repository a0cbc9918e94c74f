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
        /// Reads the type's field list; the builder reads its own members with the same reader.
        std::function<void(Component&, JsonFieldReader&)> read;
    };

    template <class T>
    static void Register(std::string typeName) {
        Add(Entry{std::move(typeName), [](GameObject& go) -> Component& { return go.AddComponent<T>(); },
                  [](Component& c, JsonFieldReader& reader) {
                      if constexpr (Describable<T>) static_cast<T&>(c).Describe(reader);
                  }});
    }
    static const Entry* Find(std::string_view typeName);

private:
    static void Add(Entry entry);
};

}  // namespace engine
