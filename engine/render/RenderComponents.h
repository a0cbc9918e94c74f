#pragma once

namespace engine {

/// Makes the camera and UI component types known to templates.
void RegisterRenderComponents();

}  // namespace engine
