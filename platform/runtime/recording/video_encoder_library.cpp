// The entry point of the encoders' library.
#include "runtime/recording/ffmpeg_video.h"
#include "runtime/recording/video_encoders.h"
#include "runtime/recording/webp_video.h"

extern "C" __attribute__((visibility("default"))) glimra::VideoEncoder* glimra_make_video_encoder(
    const glimra::PendingFile& file, glimra::VideoFormat format, int width, int height, int fps) {
    // Checked against the declared type, so that the loader's cast cannot drift from it.
    static_assert(
        std::is_same_v<decltype(glimra_make_video_encoder), glimra::MakeVideoEncoderEntry>);
    if (format == glimra::VideoFormat::WebP) return new glimra::WebpVideo(file, width, height, fps);
    return new glimra::FfmpegVideo(file, format, width, height, fps);
}
