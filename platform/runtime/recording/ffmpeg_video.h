// WebM (VP9, YUV 4:4:4) and MP4 (H.264, YUV 4:2:0) through FFmpeg's libraries: BT.709
// colours, one encoder thread and bit-exact muxing, so that the same frames give the
// same file.
#pragma once

#include <memory>

#include "runtime/recording/pending_file.h"
#include "runtime/recording/video_encoder.h"
#include "runtime/recording/video_format.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwsContext;

namespace glimra {

class FfmpegVideo final : public VideoEncoder {
public:
    // `format` is WebM or Mp4. Opens the encoder and writes the file's header into
    // `file`'s temporary file. Throws VideoUnsupported when this system's libavcodec has
    // no encoder for the format, VideoError or FileWriteError otherwise.
    FfmpegVideo(const PendingFile& file, VideoFormat format, int width, int height, int fps);
    ~FfmpegVideo() override;
    FfmpegVideo(const FfmpegVideo&) = delete;
    FfmpegVideo& operator=(const FfmpegVideo&) = delete;

    void addFrame(const std::vector<std::uint8_t>& rgb) override;
    void finish() override;

private:
    struct Release {
        void operator()(AVCodecContext* codec) const;
        void operator()(AVFormatContext* format) const;
        void operator()(AVFrame* frame) const;
        void operator()(AVPacket* packet) const;
        void operator()(SwsContext* scaler) const;
    };

    // Sends `frame` (null: the end) and writes every packet the encoder has ready.
    void encode(const AVFrame* frame);
    void check(int result, const char* doing) const;

    const PendingFile& file_;
    int width_;
    std::unique_ptr<AVFormatContext, Release> format_;
    std::unique_ptr<AVCodecContext, Release> codec_;
    std::unique_ptr<AVFrame, Release> frame_;
    std::unique_ptr<AVPacket, Release> packet_;
    std::unique_ptr<SwsContext, Release> scaler_;
    AVStream* stream_ = nullptr;  // the format's
    std::int64_t nextPts_ = 0;
};

}  // namespace glimra
