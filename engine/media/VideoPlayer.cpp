/*
 * Shows a video's frames in a texture at the video's own pace. Prepare creates a Worker that opens
 * the file and queues decoded frames; Update, on the main thread, takes them from the queue and
 * moves them into the texture. The first frame shown completes the preparation, and after that
 * Update counts time only while playing. In the Emscripten build there is no worker thread, and
 * the same queue is filled from Update through Fill. Stop destroys the Worker, so a later start
 * opens the file afresh.
 */
#include "engine/media/VideoPlayer.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/media/VideoDecoder.h"

namespace engine {
namespace {
// Frames decoded ahead of the one on screen: enough to ride out a slow frame, small
// enough that a 1080p video holds little memory.
constexpr std::size_t kFramesAhead = 3;
constexpr std::chrono::milliseconds kFrameWait{2000};
}  // namespace

// The lock guards the queue and the state fields, which the decoding thread writes and the main
// thread reads. One condition variable serves both directions: a frame was queued, or room was
// made.
struct VideoPlayer::Worker {
    std::mutex lock;
    std::condition_variable changed;
    std::deque<VideoFrame> frames;
    std::optional<std::string> error;
    bool opened = false;
    bool finished = false;  // the last frame is queued (not looping)
    bool stop = false;
    int width = 0, height = 0;
    double frameSeconds = 1.0 / 30;
    std::thread thread;

#if defined(__EMSCRIPTEN__)
    // The page runs no threads: the frames are decoded on the main thread as they are taken.
    VideoDecoder decoder;
    bool loop = false;
    std::size_t decodedSinceStart = 0;

    Worker(const std::string& path, bool loopVideo, std::size_t maxPixels) : loop(loopVideo) {
        if (!decoder.Open(path, maxPixels)) {
            Report(decoder.error());
            return;
        }
        opened = true;
        width = decoder.width();
        height = decoder.height();
        frameSeconds = decoder.frameSeconds();
    }
    /// Decodes up to the frames ahead.
    void Fill() {
        // Stops for good once an error or the end is recorded; frames already queued can still be
        // taken.
        while (opened && !error && !finished && frames.size() < kFramesAhead) {
            VideoFrame frame;
            switch (decoder.Read(frame)) {
                case VideoDecoder::Next::Frame: break;
                case VideoDecoder::Next::Error:
                    if (decodedSinceStart == 0) return Report(decoder.error());
                    [[fallthrough]];  // a cut-off tail: play what decoded
                case VideoDecoder::Next::End:
                    if (decodedSinceStart == 0) return Report("the video has no frame that decodes");
                    if (!loop || !decoder.Rewind()) return Finish();
                    decodedSinceStart = 0;
                    continue;
            }
            ++decodedSinceStart;
            frames.push_back(std::move(frame));
        }
    }
    void AwaitFrame(std::chrono::milliseconds) { Fill(); }
#else
    Worker(std::string path, bool looping, std::size_t maxPixels) {
        // Started in the constructor's body, when every member is initialised, since Run uses them
        // at once.
        thread = std::thread([this, path = std::move(path), looping, maxPixels] { Run(path, looping, maxPixels); });
    }
    ~Worker() {
        {
            // Setting stop under the lock keeps the thread from testing it, missing the
            // notification and then sleeping forever.
            std::lock_guard guard(lock);
            stop = true;
        }
        changed.notify_all();
        // The thread uses this object, so it has to end before the members go. The join waits for
        // an Open or Read in progress.
        thread.join();
    }
    /// The thread keeps the frames ahead filled.
    void Fill() {}

    void Run(const std::string& path, bool looping, std::size_t pixelCap) {
        VideoDecoder decoder;
        if (!decoder.Open(path, pixelCap)) return Report(decoder.error());
        {
            std::lock_guard guard(lock);
            opened = true;
            width = decoder.width();
            height = decoder.height();
            frameSeconds = decoder.frameSeconds();
        }
        // Counts frames since the start or the last Rewind. A pass that gives none ends with
        // Report; otherwise a looping video that decodes nothing would rewind forever.
        std::size_t decodedSinceStart = 0;
        for (;;) {
            VideoFrame frame;
            switch (decoder.Read(frame)) {
                case VideoDecoder::Next::Frame: break;
                case VideoDecoder::Next::Error:
                    if (decodedSinceStart == 0) return Report(decoder.error());
                    [[fallthrough]];  // a cut-off tail: play what decoded
                case VideoDecoder::Next::End:
                    if (decodedSinceStart == 0) return Report("the video has no frame that decodes");
                    if (!looping || !decoder.Rewind()) return Finish();
                    decodedSinceStart = 0;
                    continue;
            }
            ++decodedSinceStart;
            std::unique_lock guard(lock);
            // Decoding is done before waiting, so one frame is held here besides the three queued.
            // At 1920x1080 a frame is 8,294,400 bytes, so four take about 33 MB.
            changed.wait(guard, [this] { return stop || frames.size() < kFramesAhead; });
            if (stop) return;
            frames.push_back(std::move(frame));
            guard.unlock();
            changed.notify_all();
        }
    }
    /// Until a frame is queued or the decoding has ended; at most `limit`.
    void AwaitFrame(std::chrono::milliseconds limit) {
        std::unique_lock guard(lock);
        // An error or the end also finishes the wait, so a file that cannot be decoded does not
        // cost the full limit.
        changed.wait_for(guard, limit, [this] { return stop || error || finished || !frames.empty(); });
    }
#endif
    void Report(const std::string& message) {
        {
            std::lock_guard guard(lock);
            error = message.empty() ? "the video cannot be decoded" : message;
        }
        changed.notify_all();
    }
    void Finish() {
        {
            std::lock_guard guard(lock);
            finished = true;
        }
        changed.notify_all();
    }
};

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Prepare() {
    Stop();
    shownFor_ = 0;
    framesShown_ = 0;
    // The settings are handed over here; changing them later has no effect until the next Prepare.
    worker_ = std::make_unique<Worker>(url, isLooping, maxPixels);
}

void VideoPlayer::Play() {
    if (!worker_) Prepare();
    // Set after Prepare, whose Stop clears it.
    playing_ = true;
}

void VideoPlayer::Stop() {
    worker_.reset();
    prepared_ = false;
    playing_ = false;
}

// The texture outlives Stop and may still hold the previous video, so its size counts only once
// prepared.
int VideoPlayer::width() const { return prepared_ && texture_ ? texture_->width() : 0; }
int VideoPlayer::height() const { return prepared_ && texture_ ? texture_->height() : 0; }

void VideoPlayer::Update() {
    if (!worker_) return;
    if (!prepared_) {
        if (waitForFrames) worker_->AwaitFrame(kFrameWait);
        worker_->Fill();
        std::optional<std::string> error;
        {
            std::lock_guard guard(worker_->lock);
            // A copy, because Fail destroys the worker that owns the message.
            error = worker_->error;
        }
        if (error) return Fail(*error);
        ShowNextFrame();
        if (!framesShown_) return;
        // Set before the event, so a listener already sees the player prepared and its size known.
        // The listener may also call Stop, so worker_ is not touched afterwards.
        prepared_ = true;
        prepareCompleted.Invoke();
        return;
    }
    if (!playing_) return;
    shownFor_ += gameObject().world().clock.unscaledDeltaTime();
    // Read without the lock: the thread writes it once, before it queues the first frame, and
    // prepared_ means that frame was taken under the lock.
    if (shownFor_ >= worker_->frameSeconds) {
        // The remainder carries over, so the pace does not drift. With 0.040 s frames and updates
        // of 0.016 s, the third update reaches 0.048, shows a frame and keeps 0.008.
        shownFor_ -= worker_->frameSeconds;
        if (waitForFrames) worker_->AwaitFrame(kFrameWait);
        ShowNextFrame();
    }
}

void VideoPlayer::ShowNextFrame() {
    worker_->Fill();
    VideoFrame frame;
    {
        std::lock_guard guard(worker_->lock);
        if (worker_->frames.empty()) return;
        // Only the move happens under the lock; the texture is updated after it is released, so
        // the decoder is not held up.
        frame = std::move(worker_->frames.front());
        worker_->frames.pop_front();
    }
    worker_->changed.notify_all();
    // The texture object is kept and refilled, so whoever holds the shared pointer sees the new
    // frames.
    if (texture_) texture_->Replace(frame.width, frame.height, std::move(frame.rgba));
    else texture_ = std::make_shared<Texture>(frame.width, frame.height, std::move(frame.rgba));
    ++framesShown_;
}

void VideoPlayer::Fail(const std::string& message) {
    // Stops before raising the event, so a listener may call Play or Prepare again without it
    // being undone.
    Stop();
    errorReceived.Invoke(message);
}

void VideoPlayer::OnDestroy() { Stop(); }

}  // namespace engine
