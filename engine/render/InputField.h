#pragma once
#include <string>

#include "engine/core/GameObject.h"

namespace engine {

/// A single-line text entry. The window backend types into `text`.
class InputField : public Component {
public:
    std::string text;

    template <class V>
    void Describe(V& v) {
        v.Field("text", text);
    }
};

}  // namespace engine
