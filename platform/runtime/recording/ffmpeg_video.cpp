#include "runtime/recording/ffmpeg_video.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <string>

namespace glimra {

namespace {

struct Codec {
    const char* encoder;    // libavcodec's name for it
    const char* codecName;  // what a user calls it
    const char* muxer;
    AVPixelFormat pixels;
};

// The saver's picture changes colour from pixel to pixel: halving the colour resolution
// alone costs it more than VP9's losses (about 28 dB against the RGB screen), so VP9 keeps
// every pixel's colour. H.264 stays at 4:2:0, the only kind that browsers and players
// commonly decode.
Codec CodecFor(VideoFormat format) {
    if (format == VideoFormat::Mp4) return {"libx264", "H.264", "mp4", AV_PIX_FMT_YUV420P};
    return {"libvpx-vp9", "VP9", "webm", AV_PIX_FMT_YUV444P};
}

std::string Describe(int error) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return text;
}

void SetOption(void* object, const char* name, const char* value) {
    if (av_opt_set(object, name, value, 0) < 0)
        throw VideoError(std::string("the encoder takes no option ") + name + "=" + value);
}

}  // namespace

void FfmpegVideo::Release::operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
void FfmpegVideo::Release::operator()(AVFormatContext* format) const {
    if (format->pb != nullptr) avio_closep(&format->pb);
    avformat_free_context(format);
}
void FfmpegVideo::Release::operator()(AVFrame* frame) const { av_frame_free(&frame); }
void FfmpegVideo::Release::operator()(AVPacket* packet) const { av_packet_free(&packet); }
void FfmpegVideo::Release::operator()(SwsContext* scaler) const { sws_freeContext(scaler); }

FfmpegVideo::FfmpegVideo(const PendingFile& file, VideoFormat format, int width, int height,
                         int fps)
    : file_(file), width_(width) {
    // The libraries' own notes would break the one-line errors; what fails is reported
    // through results.
    av_log_set_level(AV_LOG_QUIET);
    Codec codec = CodecFor(format);
    const AVCodec* encoder = avcodec_find_encoder_by_name(codec.encoder);
    if (encoder == nullptr)
        throw VideoUnsupported(std::string("this system's libavcodec has no ") + codec.codecName +
                               " encoder (" + codec.encoder + ")");
    if (format == VideoFormat::Mp4 && (width % 2 != 0 || height % 2 != 0))
        throw VideoUnsupported("H.264 needs an even width and height, not " +
                               std::to_string(width) + "x" + std::to_string(height));

    AVFormatContext* made = nullptr;
    check(avformat_alloc_output_context2(&made, nullptr, codec.muxer, nullptr), "cannot start");
    format_.reset(made);
    // Leaves out the date and the library versions, which would make runs differ.
    format_->flags |= AVFMT_FLAG_BITEXACT;

    codec_.reset(avcodec_alloc_context3(encoder));
    if (!codec_) throw VideoError("out of memory");
    codec_->width = width;
    codec_->height = height;
    codec_->pix_fmt = codec.pixels;
    codec_->time_base = AVRational{1, fps};
    codec_->framerate = AVRational{fps, 1};
    codec_->gop_size = fps * 5;
    codec_->thread_count = 1;
    codec_->flags |= AV_CODEC_FLAG_BITEXACT;
    codec_->color_range = AVCOL_RANGE_MPEG;
    codec_->colorspace = AVCOL_SPC_BT709;
    codec_->color_primaries = AVCOL_PRI_BT709;
    codec_->color_trc = AVCOL_TRC_BT709;
    if (format_->oformat->flags & AVFMT_GLOBALHEADER) codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (format == VideoFormat::Mp4) {
        SetOption(codec_->priv_data, "preset", "veryfast");
        SetOption(codec_->priv_data, "crf", "18");
    } else {
        // Constant quality; the real-time speed keeps a long recording from costing minutes
        // per second of video.
        codec_->bit_rate = 0;
        SetOption(codec_->priv_data, "crf", "28");
        SetOption(codec_->priv_data, "deadline", "realtime");
        SetOption(codec_->priv_data, "cpu-used", "8");
        // Frames go out as they come: no look-ahead holding a second of full-colour frames.
        SetOption(codec_->priv_data, "lag-in-frames", "0");
    }
    check(avcodec_open2(codec_.get(), encoder, nullptr), "cannot open the encoder");

    stream_ = avformat_new_stream(format_.get(), nullptr);
    if (stream_ == nullptr) throw VideoError("out of memory");
    stream_->time_base = codec_->time_base;
    stream_->avg_frame_rate = codec_->framerate;
    check(avcodec_parameters_from_context(stream_->codecpar, codec_.get()), "cannot start");

    // "file:" keeps a colon in the name from naming another protocol.
    std::string url = "file:" + file_.temporary().string();
    // The muxer reads its own file back by this name to move the MP4 index to the front.
    format_->url = av_strdup(url.c_str());
    if (format_->url == nullptr) throw VideoError("out of memory");
    int opened = avio_open(&format_->pb, url.c_str(), AVIO_FLAG_WRITE);
    if (opened < 0) throw file_.error(Describe(opened));
    AVDictionary* options = nullptr;
    // The index first, so that a page can start playing before the whole file is there.
    if (format == VideoFormat::Mp4) av_dict_set(&options, "movflags", "+faststart", 0);
    int written = avformat_write_header(format_.get(), &options);
    av_dict_free(&options);
    if (written < 0) throw file_.error(Describe(written));

    frame_.reset(av_frame_alloc());
    packet_.reset(av_packet_alloc());
    if (!frame_ || !packet_) throw VideoError("out of memory");
    frame_->format = codec.pixels;
    frame_->width = width;
    frame_->height = height;
    frame_->color_range = codec_->color_range;
    frame_->colorspace = codec_->colorspace;
    check(av_frame_get_buffer(frame_.get(), 0), "out of memory");

    scaler_.reset(sws_getContext(width, height, AV_PIX_FMT_RGB24, width, height, codec.pixels,
                                 SWS_BILINEAR | SWS_ACCURATE_RND | SWS_BITEXACT, nullptr, nullptr,
                                 nullptr));
    if (!scaler_) throw VideoError("cannot convert RGB to YUV");
    const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
    // RGB in full range, YUV in the limited range that players expect.
    sws_setColorspaceDetails(scaler_.get(), bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
}

FfmpegVideo::~FfmpegVideo() = default;

void FfmpegVideo::check(int result, const char* doing) const {
    if (result < 0) throw VideoError(std::string(doing) + ": " + Describe(result));
}

void FfmpegVideo::addFrame(const std::vector<std::uint8_t>& rgb) {
    check(av_frame_make_writable(frame_.get()), "out of memory");
    const std::uint8_t* source[1] = {rgb.data()};
    const int sourceStride[1] = {width_ * 3};
    sws_scale(scaler_.get(), source, sourceStride, 0, frame_->height, frame_->data,
              frame_->linesize);
    frame_->pts = nextPts_++;
    encode(frame_.get());
}

void FfmpegVideo::encode(const AVFrame* frame) {
    check(avcodec_send_frame(codec_.get(), frame), "cannot encode");
    for (;;) {
        int received = avcodec_receive_packet(codec_.get(), packet_.get());
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return;
        check(received, "cannot encode");
        av_packet_rescale_ts(packet_.get(), codec_->time_base, stream_->time_base);
        packet_->stream_index = stream_->index;
        int written = av_interleaved_write_frame(format_.get(), packet_.get());
        if (written < 0) throw file_.error(Describe(written));
    }
}

void FfmpegVideo::finish() {
    encode(nullptr);
    int written = av_write_trailer(format_.get());
    if (written < 0) throw file_.error(Describe(written));
    int closed = avio_closep(&format_->pb);
    if (closed < 0) throw file_.error(Describe(closed));
}

}  // namespace glimra
