/*
 * Binds the camera, UI and other render component classes to the names they are registered under,
 * in one function that does nothing else. A component class added to this group needs both its
 * include and its own line here.
 */
#include "engine/render/RenderComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Animator.h"
#include "engine/render/Button.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Confetti.h"
#include "engine/render/Image.h"
#include "engine/render/RawImage.h"
#include "engine/render/InputField.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MarkdownRenderer.h"
#include "engine/render/RectTransform.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"

namespace engine {

// The strings are independent of the C++ class names: renaming a class leaves its registered name
// alone, while editing a string changes the name that templates have to use. MarkdownRenderer, for
// one, is registered by its own line and not through Text.
void RegisterRenderComponents() {
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<RawImage>("RawImage");
    ComponentRegistry::Register<InputField>("InputField");
    ComponentRegistry::Register<LineRenderer>("LineRenderer");
    ComponentRegistry::Register<SkeletonAnimation>("SkeletonAnimation");
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<Animator>("Animator");
    ComponentRegistry::Register<ShapeRenderer>("ShapeRenderer");
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
    ComponentRegistry::Register<Confetti>("Confetti");
    ComponentRegistry::Register<MarkdownRenderer>("MarkdownRenderer");
}

}  // namespace engine
