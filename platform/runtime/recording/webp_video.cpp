/*
 * Turns RGB frames into an animated WebP through libwebp's animation encoder. Each addFrame
 * repacks its pixels into one reused picture and adds it with a start time worked out from the
 * frame count. finish adds the closing time, assembles the animation in memory and writes it to
 * the pending file in one go; the commit is left to the caller. The pending file is held by
 * reference and must outlive the finish.
 */
#include "runtime/recording/webp_video.h"

#include <string>

#include "runtime/recording/video_format.h"

namespace glimra {

namespace {

// Owns the assembled file's bytes.
class AssembledData {
public:
    AssembledData() { WebPDataInit(&data_); }
    ~AssembledData() { WebPDataClear(&data_); }
    AssembledData(const AssembledData&) = delete;
    AssembledData& operator=(const AssembledData&) = delete;
    WebPData* get() { return &data_; }

private:
    WebPData data_;
};

// Worked out from the index, so rounding never adds up: at 30 fps frames 0 to 3 start at 0, 33, 66
// and 100 ms.
int TimestampOf(std::uint64_t frame, int fps) {
    return static_cast<int>(VideoFrameTime(frame, fps));
}

}  // namespace

WebpVideo::WebpVideo(const PendingFile& file, int width, int height, int fps)
    : file_(file), fps_(fps) {
    if (!WebPConfigInit(&config_) || !WebPPictureInit(&picture_))
        throw VideoUnsupported("this system's libwebp is not the one glimra was built with");
    // The fastest lossless effort: the screen's few colours compress well at any effort,
    // and a long recording should cost little beyond its frames.
    WebPConfigLosslessPreset(&config_, 0);
    config_.thread_level = 0;
    // Must precede WebPPictureAlloc, which then allocates the ARGB buffer that addFrame fills
    // instead of YUV planes.
    picture_.use_argb = 1;
    picture_.width = width;
    picture_.height = height;
    if (!WebPPictureAlloc(&picture_)) throw VideoError("WebP: out of memory");

    WebPAnimEncoderOptions options;
    if (!WebPAnimEncoderOptionsInit(&options)) {
        // A constructor that throws never runs its destructor, so the picture is freed by hand.
        WebPPictureFree(&picture_);
        throw VideoUnsupported("this system's libwebpmux is not the one glimra was built with");
    }
    options.anim_params.loop_count = 0;  // for ever, as pages show moving pictures
    options.anim_params.bgcolor = 0xFF000000;
    options.allow_mixed = 0;
    encoder_.reset(WebPAnimEncoderNew(width, height, &options));
    if (!encoder_) {
        WebPPictureFree(&picture_);
        throw VideoError("WebP: cannot make an encoder for " + std::to_string(width) + "x" +
                         std::to_string(height));
    }
}

WebpVideo::~WebpVideo() { WebPPictureFree(&picture_); }

void WebpVideo::addFrame(const std::vector<std::uint8_t>& rgb) {
    const std::uint8_t* in = rgb.data();
    for (int y = 0; y < picture_.height; ++y) {
        // argb_stride counts pixels, not bytes. The frame must hold width x height x 3 bytes; its
        // size is not checked here.
        std::uint32_t* row = picture_.argb + static_cast<std::size_t>(y) * picture_.argb_stride;
        for (int x = 0; x < picture_.width; ++x, in += 3)
            row[x] =
                0xFF000000u | (std::uint32_t{in[0]} << 16) | (std::uint32_t{in[1]} << 8) | in[2];
    }
    if (!WebPAnimEncoderAdd(encoder_.get(), &picture_, TimestampOf(frames_, fps_), &config_))
        throw VideoError(std::string("WebP: ") + WebPAnimEncoderGetError(encoder_.get()));
    // Counted only once added, so finish ends 90 frames at 30 fps at 3000 ms.
    ++frames_;
}

void WebpVideo::finish() {
    // The last frame lasts until the time the next one would have had.
    if (!WebPAnimEncoderAdd(encoder_.get(), nullptr, TimestampOf(frames_, fps_), nullptr))
        throw VideoError(std::string("WebP: ") + WebPAnimEncoderGetError(encoder_.get()));
    AssembledData data;
    if (!WebPAnimEncoderAssemble(encoder_.get(), data.get()))
        throw VideoError(std::string("WebP: ") + WebPAnimEncoderGetError(encoder_.get()));
    file_.write(data.get()->bytes, data.get()->size);
}

}  // namespace glimra
