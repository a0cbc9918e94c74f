/*
 * Turns the JSON of one database item into an object of the right type. Add fills a mutex-guarded
 * table of factories by name, and Read picks the factory that the item's "type" member names.
 */
#include "sdk/inventory/ItemTypes.h"

#include <map>
#include <mutex>

namespace BrenmoorGames::HoardlyModule {
namespace {
struct Registry {
    std::mutex mutex;
    std::map<std::string, ItemTypes::Factory, std::less<>> factories;
};
Registry& Types() {
    // Built on first use, so a registration made during static initialization already finds it.
    static Registry registry;
    return registry;
}
}  // namespace

void ItemTypes::Add(std::string name, Factory factory) {
    auto& types = Types();
    std::lock_guard lock(types.mutex);
    // Registering a name again replaces its factory.
    types.factories[std::move(name)] = std::move(factory);
}

std::shared_ptr<Item> ItemTypes::Read(const nlohmann::json& j, engine::ReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("expected an object");
        return nullptr;
    }
    auto type = j.find("type");
    if (type == j.end()) {
        auto item = std::make_shared<Item>();
        engine::ReadValue(j, *item, ctx);
        return item;
    }
    std::string name = type->is_string() ? type->get<std::string>() : engine::BriefJson(*type);
    Factory factory;
    {
        // The factory is copied out and runs unlocked; one that itself reads or registers items
        // would otherwise deadlock on this mutex.
        auto& types = Types();
        std::lock_guard lock(types.mutex);
        if (auto it = types.factories.find(name); it != types.factories.end()) factory = it->second;
    }
    if (!factory) {
        ctx.Error("unknown item type " + name);
        return nullptr;
    }
    return factory(j, ctx);
}

}  // namespace BrenmoorGames::HoardlyModule
