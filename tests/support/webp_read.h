// Reads an animated WebP back for a test, through libwebp's own decoder: every frame as
// the whole canvas it shows, with the time it starts and ends.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace glimra::testing {

struct WebpFrame {
    int start = 0;  // milliseconds from the start of the animation
    int end = 0;
    std::vector<std::uint8_t> rgb;  // the canvas, top row first
    bool opaque = true;             // every pixel's alpha is 255
};

struct WebpAnimation {
    int width = 0;
    int height = 0;
    int loopCount = -1;  // 0: for ever
    std::vector<WebpFrame> frames;

    int duration() const { return frames.empty() ? 0 : frames.back().end; }
    // The frame shown at `ms`; throws std::out_of_range past the end.
    const WebpFrame& at(int ms) const;
};

// Throws std::runtime_error when the file is not a readable WebP.
WebpAnimation ReadAnimatedWebp(const std::filesystem::path& file);

}  // namespace glimra::testing
