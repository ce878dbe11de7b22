// One encoder of moving pictures: takes the frames of a recording in order and writes
// them to a file in its format.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace glimra {

// The encoder failed; the text says why, on one line.
class VideoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What this system's libraries cannot do (an encoder that is not there).
class VideoUnsupported : public VideoError {
public:
    using VideoError::VideoError;
};

class VideoEncoder {
public:
    virtual ~VideoEncoder() = default;
    // The next frame: RGB triples of the recording's size, top row first. Throws VideoError.
    virtual void addFrame(const std::vector<std::uint8_t>& rgb) = 0;
    // Writes what is left; the file is then complete. Throws VideoError.
    virtual void finish() = 0;
};

}  // namespace glimra
