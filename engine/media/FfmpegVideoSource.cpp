// Any video that is not YUV4MPEG2, through FFmpeg (desktop only).
#include "engine/media/VideoSource.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <fmt/format.h>

#include "engine/platform/PlatformLog.h"
#include "engine/platform/SharedLibrary.h"

namespace engine {
namespace {
constexpr std::string_view kMediaTag = "Media";

// Every FFmpeg function the decoder calls, with the library it lives in.
#define WRAPLING_FFMPEG_FUNCTIONS(X)                                                                      \
    X(avutil, av_strerror)                                                                               \
    X(avutil, av_frame_alloc)                                                                            \
    X(avutil, av_frame_free)                                                                             \
    X(avutil, av_frame_unref)                                                                            \
    X(avcodec, av_packet_alloc)                                                                          \
    X(avcodec, av_packet_free)                                                                           \
    X(avcodec, av_packet_unref)                                                                          \
    X(avcodec, avcodec_alloc_context3)                                                                   \
    X(avcodec, avcodec_free_context)                                                                     \
    X(avcodec, avcodec_parameters_to_context)                                                            \
    X(avcodec, avcodec_open2)                                                                            \
    X(avcodec, avcodec_send_packet)                                                                      \
    X(avcodec, avcodec_receive_frame)                                                                    \
    X(avcodec, avcodec_flush_buffers)                                                                    \
    X(avformat, avformat_open_input)                                                                     \
    X(avformat, avformat_find_stream_info)                                                               \
    X(avformat, avformat_close_input)                                                                    \
    X(avformat, av_find_best_stream)                                                                     \
    X(avformat, av_guess_frame_rate)                                                                     \
    X(avformat, av_read_frame)                                                                           \
    X(avformat, av_seek_frame)                                                                           \
    X(swscale, sws_getCachedContext)                                                                     \
    X(swscale, sws_scale)                                                                                \
    X(swscale, sws_freeContext)

// FFmpeg and the hundred codec libraries behind it come in with the first video that needs
// them, not with the program: most runs never play one. The sonames follow the headers built against.
struct Ffmpeg {
// The member has the same name as the global function, so the type is taken from ::name. Each
// pointer then has exactly the signature the FFmpeg header declares.
#define WRAPLING_FFMPEG_POINTER(library, name) decltype(&::name) name = nullptr;
    WRAPLING_FFMPEG_FUNCTIONS(WRAPLING_FFMPEG_POINTER)
#undef WRAPLING_FFMPEG_POINTER
    std::string error;  // why video cannot be decoded; empty once every function is bound

    // The function-local static makes the load happen once, even when several threads ask
    // together. A failed load is kept too: later calls see the same error and do not try again.
    static const Ffmpeg& Get() {
        static const Ffmpeg loaded = Load();
        return loaded;
    }

private:
    static Ffmpeg Load() {
        // AV_STRINGIFY expands the macro before quoting it, and the adjacent literals join into
        // one soname ending in the major number. Struct layouts may differ between majors, and the
        // code below reads fields of AVFrame, AVStream and AVCodecContext directly, so the library
        // must have the major of the headers.
        SharedLibrary avutil = SharedLibrary::Open(kMediaTag, "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR));
        SharedLibrary avcodec = SharedLibrary::Open(kMediaTag, "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR));
        SharedLibrary avformat = SharedLibrary::Open(kMediaTag, "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR));
        SharedLibrary swscale = SharedLibrary::Open(kMediaTag, "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR));
        Ffmpeg f;
        // The first library that fails gives the message; the later ones do not overwrite it.
        for (SharedLibrary* library : {&avutil, &avcodec, &avformat, &swscale})
            if (!library->isOpen() && f.error.empty()) f.error = "no video decoding: " + library->error();
// Once an error is set the test stops before Bind, so nothing is looked up in a library that did
// not open, and the first missing function is the one named.
#define WRAPLING_FFMPEG_BIND(library, name) \
    if (f.error.empty() && !library.Bind(f.name, #name)) f.error = "no video decoding: " + library.error();
        WRAPLING_FFMPEG_FUNCTIONS(WRAPLING_FFMPEG_BIND)
#undef WRAPLING_FFMPEG_BIND
        if (!f.error.empty()) LogWarning(kMediaTag, f.error);
        // With an error set, some or all pointers are still null, so a caller must look at error
        // before calling through them.
        return f;
    }
};
#undef WRAPLING_FFMPEG_FUNCTIONS

// Needs av_strerror bound, so it serves only code that runs after a successful load. Calling it
// from Load would enter the initialisation of the static in Get a second time.
std::string Message(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    Ffmpeg::Get().av_strerror(code, text, sizeof text);
    return text;
}

// Owns the FFmpeg objects of one open file. Construct it only when Ffmpeg::Get().error is empty,
// since the member initialisers already call through the function table.
class FfmpegVideoSource final : public VideoSource {
public:
    FfmpegVideoSource() = default;
    ~FfmpegVideoSource() override {
        // Each of these calls accepts a null object, so a source whose Open stopped halfway is
        // released here as well. Open therefore returns on failure without any cleanup of its own.
        ff.sws_freeContext(scaler);
        ff.av_packet_free(&packet);
        ff.av_frame_free(&frame);
        ff.avcodec_free_context(&codec);
        ff.avformat_close_input(&format);
    }
    FfmpegVideoSource(const FfmpegVideoSource&) = delete;
    FfmpegVideoSource& operator=(const FfmpegVideoSource&) = delete;

    bool Open(const std::string& path, std::size_t maxPixels, std::string& error);
    VideoDecoder::Next Read(VideoFrame& out, std::string& error) override;
    bool Rewind(std::string& error) override;
    double frameSeconds() const override { return frameSeconds_; }
    int width() const override { return codec ? codec->width : 0; }
    int height() const override { return codec ? codec->height : 0; }

private:
    bool Convert(VideoFrame& out);

    // Must stay declared before frame and packet: members are initialised in declaration order,
    // and those two use it.
    const Ffmpeg& ff = Ffmpeg::Get();
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = ff.av_frame_alloc();
    AVPacket* packet = ff.av_packet_alloc();
    SwsContext* scaler = nullptr;
    int stream = -1;
    double frameSeconds_ = 1.0 / 30;
    // Set once the file has no more packets and the decoder has been told so; from then on Read
    // only collects the frames still held inside the decoder.
    bool draining = false;
};

bool FfmpegVideoSource::Convert(VideoFrame& out) {
    const int w = frame->width, h = frame->height;
    // Gives back the same context while size and pixel format stay the same, and otherwise frees
    // it and makes a new one, so a stream that changes its size midway still converts. The old
    // pointer may be gone after the call, which is why the result goes straight into scaler, null
    // included.
    scaler = ff.sws_getCachedContext(scaler, w, h, static_cast<AVPixelFormat>(frame->format), w, h, AV_PIX_FMT_RGBA,
                                     SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler) return false;
    out.width = w;
    out.height = h;
    out.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    // RGBA is a packed format: only the first plane is used, with rows of w * 4 bytes and no
    // padding. A 640x480 frame has a stride of 2560 and takes 1,228,800 bytes.
    std::uint8_t* planes[4] = {out.rgba.data(), nullptr, nullptr, nullptr};
    int strides[4] = {w * 4, 0, 0, 0};
    ff.sws_scale(scaler, frame->data, frame->linesize, 0, h, planes, strides);
    return true;
}

bool FfmpegVideoSource::Open(const std::string& path, std::size_t maxPixels, std::string& error) {
    // On failure avformat_open_input frees the context and leaves format null, so the destructor
    // has nothing to close.
    if (int code = ff.avformat_open_input(&format, path.c_str(), nullptr, nullptr); code < 0) {
        error = Message(code);
        return false;
    }
    // Reads some packets ahead, because some formats do not give the frame size or rate in their
    // header; the size check and the rate below rely on what it finds.
    if (int code = ff.avformat_find_stream_info(format, nullptr); code < 0) {
        error = Message(code);
        return false;
    }
    const AVCodec* decoder = nullptr;
    // Returns the stream's index or a negative error code, and fills in a decoder that suits the
    // stream.
    stream = ff.av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (stream < 0 || !decoder) {
        error = Message(stream < 0 ? stream : AVERROR_DECODER_NOT_FOUND);
        return false;
    }
    const AVStream* video = format->streams[stream];
    // Checked before a decoder is set up, so an oversized video is refused early. A stream with no
    // known size gives 0 pixels and is refused with the same message.
    const auto pixels = static_cast<std::size_t>(video->codecpar->width) * static_cast<std::size_t>(video->codecpar->height);
    if (pixels == 0 || pixels > maxPixels) {
        error = fmt::format("video frames of {}x{} pixels are beyond the limit of {}", video->codecpar->width,
                            video->codecpar->height, maxPixels);
        return false;
    }
    codec = ff.avcodec_alloc_context3(decoder);
    // A failed allocation is turned into ENOMEM here, so both failures leave through the same
    // branch.
    if (int code = codec ? ff.avcodec_parameters_to_context(codec, video->codecpar) : AVERROR(ENOMEM); code < 0) {
        error = Message(code);
        return false;
    }
    if (int code = ff.avcodec_open2(codec, decoder, nullptr); code < 0) {
        error = Message(code);
        return false;
    }
    const AVRational rate = ff.av_guess_frame_rate(format, const_cast<AVStream*>(video), nullptr);
    // The rate is frames per second, so its inverse is the time of one frame: 30000/1001 becomes
    // 1001/30000, about 0.0334 seconds. An unknown rate comes as 0/1 and keeps the default of
    // 1/30.
    if (rate.num > 0 && rate.den > 0) frameSeconds_ = av_q2d(av_inv_q(rate));
    return true;
}

// Asks the decoder for a frame first and feeds it a packet only when it answers EAGAIN. One packet
// may yield no frame or several, so packets and frames cannot be paired one to one.
VideoDecoder::Next FfmpegVideoSource::Read(VideoFrame& out, std::string& error) {
    for (;;) {
        int code = ff.avcodec_receive_frame(codec, frame);
        if (code == 0) {
            const bool converted = Convert(out);
            // The pixels are already copied into out, so the decoder's buffer can go back whether
            // or not the conversion worked.
            ff.av_frame_unref(frame);
            if (converted) return VideoDecoder::Next::Frame;
            error = "cannot convert the frame's pixels";
            return VideoDecoder::Next::Error;
        }
        if (code == AVERROR_EOF) return VideoDecoder::Next::End;
        if (code != AVERROR(EAGAIN)) {
            error = Message(code);
            return VideoDecoder::Next::Error;
        }
        // The decoder wants more input but the file has none left. Without this return the loop
        // would try to read past the end again and again.
        if (draining) return VideoDecoder::Next::End;
        code = ff.av_read_frame(format, packet);
        if (code < 0) {
            // The end of the file, or a cut-off one: the decoder gives what it still holds.
            draining = true;
            // A null packet switches the decoder to draining: it hands out the frames it kept for
            // reordering and then answers AVERROR_EOF.
            ff.avcodec_send_packet(codec, nullptr);
            continue;
        }
        // Packets of other streams, such as sound, are dropped: code keeps the success value of
        // av_read_frame and the loop goes on.
        if (packet->stream_index == stream) code = ff.avcodec_send_packet(codec, packet);
        // Released before the error check, so the packet's data is freed on the failing path too.
        ff.av_packet_unref(packet);
        if (code < 0 && code != AVERROR(EAGAIN)) {
            error = Message(code);
            return VideoDecoder::Next::Error;
        }
    }
}

bool FfmpegVideoSource::Rewind(std::string& error) {
    // BACKWARD allows a keyframe at or before timestamp 0, from which decoding can start cleanly.
    // When the seek fails, the decoder and draining stay as they were.
    if (int code = ff.av_seek_frame(format, stream, 0, AVSEEK_FLAG_BACKWARD); code < 0) {
        error = Message(code);
        return false;
    }
    // Drops frames from before the seek and ends draining; a drained decoder accepts no packets
    // until it is flushed. The draining flag has to be cleared with it, or Read would report End
    // at the first EAGAIN.
    ff.avcodec_flush_buffers(codec);
    draining = false;
    return true;
}

}  // namespace

std::unique_ptr<VideoSource> OpenWithFfmpeg(const std::string& path, std::size_t maxPixels, std::string& error) {
    // Must come before the source is made, because its constructor already calls FFmpeg functions.
    if (const std::string& missing = Ffmpeg::Get().error; !missing.empty()) {
        error = missing;
        return nullptr;
    }
    auto source = std::make_unique<FfmpegVideoSource>();
    if (!source->Open(path, maxPixels, error)) return nullptr;
    return source;
}

}  // namespace engine
