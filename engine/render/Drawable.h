#pragma once
#include <optional>
#include <span>

#include "engine/core/GameObject.h"

namespace engine {

class DrawContext;
class World;

/// Where a drawable's object is drawn: in the world through the main camera, or in the UI.
enum class DrawSpace { World, UI };

/// A component that puts something on the screen. The enabled drawables of each world are
/// listed as they are enabled and disabled, so building a frame visits only them.
/// Subclasses that override OnEnable or OnDisable call these first.
class Drawable : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    /// Adds this frame's look to the context's lists.
    virtual void Draw(DrawContext& context) const = 0;
    /// The pass that draws it, or none: by default the UI when its object is part of the
    /// UI, else the world.
    virtual std::optional<DrawSpace> Space() const;
    /// In the UI, the object's other drawables are left out (its art comes from its own state).
    virtual bool DrawsAlone() const { return false; }

    /// The enabled drawables of a world, in no particular order. Main thread.
    static std::span<Drawable* const> Enabled(const World& world);

protected:
    /// For UI widgets: the UI when the object is part of it, else not drawn at all.
    std::optional<DrawSpace> UIOnly() const;
};

}  // namespace engine
