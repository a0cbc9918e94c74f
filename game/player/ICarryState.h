#pragma once

namespace game {

/// Whether a hand-mode player is carrying an item (the hand-mode movement controller).
class ICarryState {
public:
    virtual ~ICarryState() = default;
    virtual bool IsCarrying() const = 0;
};

}  // namespace game
