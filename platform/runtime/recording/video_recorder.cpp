#include "runtime/recording/video_recorder.h"

#include "runtime/recording/video_encoders.h"

namespace glimra {

namespace {

VideoFormat FormatOf(const std::filesystem::path& file) {
    auto format = VideoFormatOf(file);
    if (!format) throw VideoUnsupported(file.string() + ": the video is .webm, .mp4 or .webp");
    return *format;
}

// Runs `step`, with the file's name before what an encoder says went wrong.
template <typename Step>
void Naming(const std::filesystem::path& file, Step step) {
    try {
        step();
    } catch (const VideoUnsupported& error) {
        throw VideoUnsupported(file.string() + ": " + error.what());
    } catch (const VideoError& error) {
        throw VideoError(file.string() + ": " + error.what());
    }
}

}  // namespace

VideoRecorder::VideoRecorder(const std::filesystem::path& file, int width, int height, int fps)
    : format_(FormatOf(file)),
      frameBytes_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3),
      file_(file) {
    Naming(file, [&] { encoder_ = MakeVideoEncoder(file_, format_, width, height, fps); });
}

VideoRecorder::~VideoRecorder() {
    // The encoder lets go of the temporary file before the file removes it.
    encoder_.reset();
}

void VideoRecorder::addFrame(const std::vector<std::uint8_t>& rgb) {
    if (rgb.size() != frameBytes_)
        throw std::invalid_argument("a frame does not match the video's size");
    Naming(file(), [&] { encoder_->addFrame(rgb); });
    ++frames_;
}

void VideoRecorder::finish() {
    Naming(file(), [&] { encoder_->finish(); });
    encoder_.reset();
    file_.commit();
}

}  // namespace glimra
