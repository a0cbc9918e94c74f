#pragma once

namespace engine {

/// Makes the audio component types known to templates.
void RegisterAudioComponents();

}  // namespace engine
