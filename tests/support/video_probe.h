// What FFmpeg's own tools (ffprobe, ffmpeg) read from a video file, for a test.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace glimra::testing {

struct VideoStreamInfo {
    std::string codec;   // ffprobe's codec_name
    std::string pixels;  // ffprobe's pix_fmt
    int width = 0;
    int height = 0;
    long frames = 0;     // counted by decoding them
    double seconds = 0;  // the container's duration
};

// Throws std::runtime_error when ffprobe cannot read the file.
VideoStreamInfo ProbeVideo(const std::filesystem::path& file);

// Frame `index` (from 0, in decoding order of display) as RGB triples, top row first.
std::vector<std::uint8_t> DecodeVideoFrame(const std::filesystem::path& file, int index);

// The peak signal-to-noise ratio of `b` against `a` in dB, over all channels; infinity
// when they are equal. Throws std::invalid_argument when the sizes differ.
double Psnr(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b);

}  // namespace glimra::testing
