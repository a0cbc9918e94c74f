/*
 * Keeps separate sources for music and effects, so stopping the effects leaves the music running;
 * Describe hands both references to a visitor under their field names.
 */
#pragma once
#include "engine/audio/AudioSource.h"
#include "game/SceneSingleton.h"

namespace game {

/// Music and sound effects of the whole run.
class SoundManager : public Singleton<SoundManager> {
public:
    static constexpr std::string_view kTypeName = "SoundManager";

    engine::Ref<engine::AudioSource> musicSource;
    engine::Ref<engine::AudioSource> sfxSource;

    template <class V>
    void Describe(V& v) {
        v.Field("musicSource", musicSource);
        v.Field("sfxSource", sfxSource);
    }

    void StopSoundEffects();
};

}  // namespace game
