#pragma once
// Item types by the name the item database writes in an item's "type" member (absent:
// a plain Item), so the database can hold derived items.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/FieldList.h"
#include "sdk/inventory/Item.h"

namespace BrenmoorGames::HoardlyModule {

class ItemTypes {
public:
    using Factory = std::function<std::shared_ptr<Item>(const nlohmann::json&, engine::ReadContext&)>;

    template <class T>
    static void Register(std::string name) {
        Add(std::move(name), [](const nlohmann::json& j, engine::ReadContext& ctx) -> std::shared_ptr<Item> {
            auto item = std::make_shared<T>();
            engine::ReadObject(j, *item, ctx, {"type"});
            return item;
        });
    }
    /// The item described by `j`; null (with an error in `ctx`) for an unknown type.
    static std::shared_ptr<Item> Read(const nlohmann::json& j, engine::ReadContext& ctx);

private:
    static void Add(std::string name, Factory factory);
};

}  // namespace BrenmoorGames::HoardlyModule

template <>
struct engine::FieldCodec<std::shared_ptr<BrenmoorGames::HoardlyModule::Item>> {
    static void Read(const nlohmann::json& j, std::shared_ptr<BrenmoorGames::HoardlyModule::Item>& item,
                     ReadContext& ctx) {
        item = BrenmoorGames::HoardlyModule::ItemTypes::Read(j, ctx);
    }
};
