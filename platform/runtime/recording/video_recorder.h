// A recording of the screen as a moving picture: frames of one size at a fixed rate,
// encoded in the format the file's extension names, under a temporary name until the
// recording is finished.
#pragma once

#include <filesystem>
#include <memory>

#include "runtime/recording/pending_file.h"
#include "runtime/recording/video_encoder.h"
#include "runtime/recording/video_format.h"

namespace glimra {

class VideoRecorder {
public:
    // Starts the recording into `file` (.webm, .mp4 or .webp). Throws VideoUnsupported
    // for another extension or an encoder this system lacks, FileWriteError when the
    // file cannot be written, VideoError otherwise.
    VideoRecorder(const std::filesystem::path& file, int width, int height, int fps);
    // An unfinished recording leaves no file.
    ~VideoRecorder();
    VideoRecorder(const VideoRecorder&) = delete;
    VideoRecorder& operator=(const VideoRecorder&) = delete;

    // RGB triples, top row first. Throws VideoError or FileWriteError.
    void addFrame(const std::vector<std::uint8_t>& rgb);
    std::uint64_t frames() const { return frames_; }
    // Completes the file and gives it its name. Throws VideoError or FileWriteError.
    void finish();

    const std::filesystem::path& file() const { return file_.target(); }

private:
    VideoFormat format_;  // before the file: an unknown extension makes no file
    std::size_t frameBytes_;
    PendingFile file_;
    std::unique_ptr<VideoEncoder> encoder_;
    std::uint64_t frames_ = 0;
};

}  // namespace glimra
