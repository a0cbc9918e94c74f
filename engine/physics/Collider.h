#pragma once
#include "engine/core/GameObject.h"

namespace engine {

/// Base of the colliders of an object's rigid body. A trigger reports overlaps; a solid
/// collider also blocks. The physics world follows changes of either flag.
class Collider : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger) {
        if (trigger == isTrigger_) return;
        isTrigger_ = trigger;
        TriggerChanged();
    }

    template <class V>
    void Describe(V& v) {
        v.Field("isTrigger", isTrigger_);
    }

protected:
    virtual void TriggerChanged() {}

private:
    bool isTrigger_ = false;
};

}  // namespace engine
