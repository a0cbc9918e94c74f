#pragma once

namespace game {

/// What a settings toggle does after storing its new state: tell the owning manager.
class IButtonBehaviour {
public:
    virtual ~IButtonBehaviour() = default;
    virtual void ButtonClick() = 0;
};

}  // namespace game
