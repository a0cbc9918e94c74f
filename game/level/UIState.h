#pragma once
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

/// Holds the debug overlay's on-screen log list for the overlay's own views.
class UIState : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "UIState";

    engine::Ref<engine::GameObject> logScroller;

    template <class V>
    void Describe(V& v) {
        v.Field("logScroller", logScroller);
    }
};

}  // namespace game
