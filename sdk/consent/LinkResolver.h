#pragma once
// Buttons that open the privacy policy or the terms: the in-game popup when the consent
// configuration asks for it and the popup is ready, the browser otherwise.
#include "engine/core/Component.h"

namespace BrenmoorGames::ConsentModule {

class LinkResolver final : public engine::Component {
public:
    static constexpr const char* kTypeName = "LinkResolver";

    template <class V>
    void Describe(V&) {}

    void Privacy();
    void Terms();
};

}  // namespace BrenmoorGames::ConsentModule
