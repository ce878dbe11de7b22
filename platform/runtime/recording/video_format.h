// The moving-picture formats a recording can have, told by the file's extension.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace glimra {

enum class VideoFormat {
    WebM,  // VP9
    Mp4,   // H.264
    WebP,  // animated, lossless
};

// By the extension of `file`, in any letter case: .webm, .mp4 or .webp; nullopt otherwise.
std::optional<VideoFormat> VideoFormatOf(const std::filesystem::path& file);

// A frame time is a whole millisecond: frame `index` of a recording at `fps` frames a
// second shows the screen at index x 1000 / fps milliseconds, rounded down.
constexpr std::uint64_t VideoFrameTime(std::uint64_t index, int fps) {
    return index * 1000 / static_cast<std::uint64_t>(fps);
}

// How many frames cover the first `length` milliseconds: those whose time is earlier.
constexpr std::uint64_t VideoFrameCount(std::uint64_t length, int fps) {
    return (length * static_cast<std::uint64_t>(fps) + 999) / 1000;
}

}  // namespace glimra
