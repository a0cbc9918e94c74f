#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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
    /// Withdraws a type: templates naming it read as an unknown type again.
    static void Unregister(std::string_view typeName);

private:
    static void Add(Entry entry);
};

/// The types one owner (an SDK module) adds while it lives, withdrawn when it goes, so that a
/// later run in the same process meets the registry a fresh launch has. A type someone else
/// registered first stays theirs. Main thread.
class OwnedComponentTypes {
public:
    OwnedComponentTypes() = default;
    ~OwnedComponentTypes() {
        for (const std::string& name : names_) ComponentRegistry::Unregister(name);
    }
    OwnedComponentTypes(const OwnedComponentTypes&) = delete;
    OwnedComponentTypes& operator=(const OwnedComponentTypes&) = delete;

    template <class T>
    void Register(std::string_view typeName = T::kTypeName) {
        if (ComponentRegistry::Find(typeName)) return;
        ComponentRegistry::Register<T>(std::string(typeName));
        names_.emplace_back(typeName);
    }

private:
    std::vector<std::string> names_;
};

}  // namespace engine
