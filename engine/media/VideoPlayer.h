#pragma once
// Plays a video file into a Texture: a worker thread decodes a few frames ahead, the main
// thread shows each for its time in Update. Prepare opens the file and decodes the first
// frame; `prepareCompleted` is raised when it is up, `errorReceived` with the decoder's
// message when the file does not decode.
#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Texture.h"

namespace engine {

class VideoPlayer : public Component {
public:
    static constexpr std::string_view kTypeName = "VideoPlayer";

    /// A file path.
    std::string url;
    bool isLooping = true;
    /// Frames with more pixels are refused.
    std::size_t maxPixels = 1920 * 1080;

    /// Update waits (up to two seconds) for the decoder's next frame instead of showing what
    /// is ready: fixed-step runs (headless, tests) then see the same frames every time.
    static inline bool waitForFrames = false;

    Event<> prepareCompleted;
    Event<const std::string&> errorReceived;

    template <class V>
    void Describe(V& v) {
        v.Field("isLooping", isLooping);
    }

    VideoPlayer();
    ~VideoPlayer() override;

    void Prepare();
    /// Prepares first when needed.
    void Play();
    /// Stops decoding; Prepare or Play start again from the first frame.
    void Stop();

    bool isPrepared() const { return prepared_; }
    bool isPlaying() const { return playing_; }
    /// Of the video; 0 before it is prepared.
    int width() const;
    int height() const;
    /// What the frames go into; made when the first frame arrives.
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    /// Frames shown since Prepare.
    std::size_t framesShown() const { return framesShown_; }

    void Update() override;
    void OnDestroy() override;

private:
    struct Worker;
    void ShowNextFrame();
    void Fail(const std::string& message);

    std::unique_ptr<Worker> worker_;
    std::shared_ptr<Texture> texture_;
    bool prepared_ = false;
    bool playing_ = false;
    double shownFor_ = 0;
    std::size_t framesShown_ = 0;
};

}  // namespace engine
