#pragma once
// An item of the inventory's database. Item types that carry more data derive from it,
// list their extra fields after Item::Describe and register with ItemTypes.
#include <memory>
#include <string>

namespace BrenmoorGames::HoardlyModule {

class Item {
public:
    virtual ~Item() = default;

    bool creatingInstance = false;  // set by the asset tooling while the item is made
    std::string id;
    std::string title;
    bool consumable = false;
    int maxQuantity = 0;  // capacity; 0 or less is unlimited

    const std::string& Id() const { return id; }
    const std::string& Title() const { return title; }
    virtual int MaxQuantity() const { return maxQuantity; }

    static std::shared_ptr<Item> Create(std::string id, std::string title, int maxQuantity);

    /// "Item id: {0}\nTitle: {1}\nMaxQuantity: {2}"
    std::string ToString() const;

    template <class V>
    void Describe(V& v) {
        v.Field("creatingInstance", creatingInstance);
        v.Field("id", id);
        v.Field("title", title);
        v.Field("consumable", consumable);
        v.Field("maxQuantity", maxQuantity);
    }
};

}  // namespace BrenmoorGames::HoardlyModule
