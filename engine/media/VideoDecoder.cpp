/*
 * Demuxes a video file, decodes one stream and converts its frames to tightly packed RGBA. Open
 * builds a fresh Impl step by step and must succeed before Read, which pulls frames and feeds
 * packets when the decoder runs short. Rewind seeks back and resets the decoder so that Read can
 * start another pass. Failures leave their text in error_.
 */
#include "engine/media/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <fmt/format.h>

namespace engine {
namespace {
std::string Message(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}
}  // namespace

// Owns the FFmpeg objects. The free functions in the destructor accept null, so an Open that
// stopped halfway is cleaned up by the same path.
struct VideoDecoder::Impl {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    SwsContext* scaler = nullptr;
    int stream = -1;
    double frameSeconds = 1.0 / 30;
    // Set once input has ended; from then on the decoder asking for more data means the end.
    bool draining = false;

    ~Impl() {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    bool Convert(VideoFrame& out) {
        const int w = frame->width, h = frame->height;
        // Reuses the scaler while size and pixel format stay the same and replaces it when a frame
        // changes either.
        scaler = sws_getCachedContext(scaler, w, h, static_cast<AVPixelFormat>(frame->format), w, h, AV_PIX_FMT_RGBA,
                                      SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scaler) return false;
        out.width = w;
        out.height = h;
        // Widened before multiplying so the product is not computed in int; 1920x1080 needs
        // 8,294,400 bytes.
        out.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        std::uint8_t* planes[4] = {out.rgba.data(), nullptr, nullptr, nullptr};
        int strides[4] = {w * 4, 0, 0, 0};
        sws_scale(scaler, frame->data, frame->linesize, 0, h, planes, strides);
        return true;
    }
};

VideoDecoder::VideoDecoder() : impl_(std::make_unique<Impl>()) {}
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::Open(const std::string& path, std::size_t maxPixels) {
    // Replacing Impl closes any earlier file and resets the stream index, frame time and draining
    // flag.
    impl_ = std::make_unique<Impl>();
    Impl& d = *impl_;
    if (int code = avformat_open_input(&d.format, path.c_str(), nullptr, nullptr); code < 0) {
        error_ = Message(code);
        return false;
    }
    if (int code = avformat_find_stream_info(d.format, nullptr); code < 0) {
        error_ = Message(code);
        return false;
    }
    const AVCodec* decoder = nullptr;
    d.stream = av_find_best_stream(d.format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (d.stream < 0 || !decoder) {
        error_ = Message(d.stream < 0 ? d.stream : AVERROR_DECODER_NOT_FOUND);
        return false;
    }
    const AVStream* stream = d.format->streams[d.stream];
    // Checked on the container's declared size, before a codec context is allocated.
    const auto pixels = static_cast<std::size_t>(stream->codecpar->width) * static_cast<std::size_t>(stream->codecpar->height);
    if (pixels == 0 || pixels > maxPixels) {
        error_ = fmt::format("video frames of {}x{} pixels are beyond the limit of {}", stream->codecpar->width,
                             stream->codecpar->height, maxPixels);
        return false;
    }
    d.codec = avcodec_alloc_context3(decoder);
    // A failed allocation is mapped to ENOMEM so that both failures share one branch.
    if (int code = d.codec ? avcodec_parameters_to_context(d.codec, stream->codecpar) : AVERROR(ENOMEM); code < 0) {
        error_ = Message(code);
        return false;
    }
    if (int code = avcodec_open2(d.codec, decoder, nullptr); code < 0) {
        error_ = Message(code);
        return false;
    }
    const AVRational rate = av_guess_frame_rate(d.format, const_cast<AVStream*>(stream), nullptr);
    // Frame time is the inverse of the rate: 30000/1001 becomes 1001/30000, about 0.0334 s.
    if (rate.num > 0 && rate.den > 0) d.frameSeconds = av_q2d(av_inv_q(rate));
    return true;
}

VideoDecoder::Next VideoDecoder::Read(VideoFrame& out) {
    Impl& d = *impl_;
    if (!d.codec) {
        error_ = "no video is open";
        return Next::Error;
    }
    for (;;) {
        // Receiving comes before feeding because one packet may yield several frames or none; a
        // packet is sent only after the decoder has reported that it needs input.
        int code = avcodec_receive_frame(d.codec, d.frame);
        if (code == 0) {
            const bool converted = d.Convert(out);
            // Convert has copied the pixels by now, so the decoder's buffers can be released on
            // success and failure alike.
            av_frame_unref(d.frame);
            if (converted) return Next::Frame;
            error_ = "cannot convert the frame's pixels";
            return Next::Error;
        }
        if (code == AVERROR_EOF) return Next::End;
        if (code != AVERROR(EAGAIN)) {
            error_ = Message(code);
            return Next::Error;
        }
        if (d.draining) return Next::End;
        code = av_read_frame(d.format, d.packet);
        if (code < 0) {
            // The end of the file, or a cut-off one: the decoder gives what it still holds.
            d.draining = true;
            // A null packet starts the drain: the following receives return the delayed frames,
            // then AVERROR_EOF.
            avcodec_send_packet(d.codec, nullptr);
            continue;
        }
        // Packets of other streams, such as audio, are dropped; code then keeps the non-negative
        // result of av_read_frame and passes the check below.
        if (d.packet->stream_index == d.stream) code = avcodec_send_packet(d.codec, d.packet);
        av_packet_unref(d.packet);
        if (code < 0 && code != AVERROR(EAGAIN)) {
            error_ = Message(code);
            return Next::Error;
        }
    }
}

bool VideoDecoder::Rewind() {
    Impl& d = *impl_;
    if (!d.format) return false;
    // The backward flag selects a keyframe at or before the target, where decoding can start.
    if (int code = av_seek_frame(d.format, d.stream, 0, AVSEEK_FLAG_BACKWARD); code < 0) {
        error_ = Message(code);
        return false;
    }
    // Discards frames from the old position and takes a drained decoder out of its end state;
    // without this, Read would keep returning End.
    avcodec_flush_buffers(d.codec);
    d.draining = false;
    return true;
}

double VideoDecoder::frameSeconds() const { return impl_->frameSeconds; }
int VideoDecoder::width() const { return impl_->codec ? impl_->codec->width : 0; }
int VideoDecoder::height() const { return impl_->codec ? impl_->codec->height : 0; }

}  // namespace engine
