#pragma once
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"

namespace game {

/// The fail panel's message says what ended the level: a touched saw, or (with no saw to
/// blame, as after the debug fail key) that the items did not all get home.
class FailReason : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "FailReason";

    std::string sawKey = "FailMessageSaw";
    std::string otherKey = "FailMessage";

    template <class V>
    void Describe(V& v) {
        v.Field("sawKey", sawKey);
        v.Field("otherKey", otherKey);
    }

    void Awake() override;
};

}  // namespace game
