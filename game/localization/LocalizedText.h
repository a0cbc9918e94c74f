#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {
class Text;
}

namespace game {

/// Shows the translation of `key` in its object's Text, in the current language's font,
/// and follows language changes while enabled.
class LocalizedText : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "LocalizedText";

    std::string key;
    /// The values of "{0}", "{1}"... in the text.
    std::vector<std::string> arguments;

    template <class V>
    void Describe(V& v) {
        v.Field("key", key);
        v.Field("arguments", arguments);
    }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Shows another text; at once when enabled, else when next enabled.
    void Set(std::string newKey, std::vector<std::string> newArguments = {});
    /// Writes the text and font into the Text again.
    void Refresh();

private:
    void OnLanguageChange(std::string languageCode);
};

}  // namespace game
