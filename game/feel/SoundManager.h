#pragma once
#include <string>

#include "engine/audio/AudioSource.h"
#include "game/SceneSingleton.h"

namespace game {

class IBootState;

/// The looping game music and the one-shot effects of the whole run, each following its
/// player setting ("MusicSound", "GameSound").
class SoundManager : public Singleton<SoundManager> {
public:
    static constexpr std::string_view kTypeName = "SoundManager";

    engine::Ref<engine::AudioSource> musicSource;
    engine::Ref<engine::AudioSource> soundSource;
    std::string gameMusic;
    std::string winSound;
    std::string failSound;
    std::string wrapSound;
    std::string snapBackSound;
    const IBootState* appInitialize = nullptr;
    bool musicState = false;
    bool soundState = false;

    template <class V>
    void Describe(V& v) {
        v.Field("musicSource", musicSource);
        v.Field("soundSource", soundSource);
        v.Field("gameMusic", gameMusic);
        v.Field("winSound", winSound);
        v.Field("failSound", failSound);
        v.Field("wrapSound", wrapSound);
        v.Field("snapBackSound", snapBackSound);
    }

    void Start() override;

    /// Re-reads "MusicSound" and plays or stops the music to match.
    void GameMusic();
    /// Re-reads "GameSound"; turning it off cuts the effect that is playing.
    void GameSound();
    void PlayWin();
    void PlayFail();
    /// The rope bends round an obstacle.
    void PlayWrap();
    /// The rope passed its point limit and sprang back.
    void PlaySnapBack();
    void StopGameSound();

private:
    void PlayEffect(const std::string& clip);
};

}  // namespace game
