#include "engine/core/ComponentRegistry.h"

#include <map>

namespace engine {
namespace {
// Never destroyed: SDK singletons that withdraw their types may go after it at exit.
std::map<std::string, ComponentRegistry::Entry, std::less<>>& entries() {
    static auto* map = new std::map<std::string, ComponentRegistry::Entry, std::less<>>;
    return *map;
}
}  // namespace

void ComponentRegistry::Add(Entry entry) {
    std::string key = entry.typeName;
    // A repeated name overwrites its entry in place, so pointers from Find stay valid.
    entries().insert_or_assign(std::move(key), std::move(entry));
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view typeName) {
    auto it = entries().find(typeName);
    return it == entries().end() ? nullptr : &it->second;
}

void ComponentRegistry::Unregister(std::string_view typeName) {
    if (auto it = entries().find(typeName); it != entries().end()) entries().erase(it);
}

}  // namespace engine
