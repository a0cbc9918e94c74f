#include "engine/render/RenderComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/InputField.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/Text.h"

namespace engine {

void RegisterRenderComponents() {
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<InputField>("InputField");
    ComponentRegistry::Register<LineRenderer>("LineRenderer");
    ComponentRegistry::Register<SkeletonAnimation>("SkeletonAnimation");
}

}  // namespace engine
