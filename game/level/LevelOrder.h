#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldList.h"

namespace game {

/// One entry of a level order: a label nobody reads and the template's name.
struct LevelClass {
    std::string order;
    std::string Id;

    template <class V>
    void Describe(V& v) {
        v.Field("order", order, engine::Informational{});
        v.Field("Id", Id);
    }
};

/// The levels in playing order. Entry 0 is never reached by progression.
struct LevelOrder {
    std::vector<LevelClass> levels;

    template <class V>
    void Describe(V& v) {
        v.Field("levels", levels);
    }

    /// Playable levels: every entry but the first.
    int PlayableCount() const { return levels.empty() ? 0 : static_cast<int>(levels.size()) - 1; }

    /// Parses a level-order text (a JSON array of {"order", "Id"}) by wrapping it as
    /// {"levels": text}. Nullopt with `error` set when the text is not such an array; other
    /// members are ignored and a bad label is only logged as a warning.
    static std::optional<LevelOrder> Parse(std::string_view text, std::string* error = nullptr);
};

}  // namespace game
