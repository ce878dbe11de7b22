// The progress of a long recording, as one line redrawn in place on a terminal:
// a bar, the frames done, the percentage and the time left.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace glimra {

// "[#########           ]  45/90 frames  50%  0:03 left"; the time left reads "--:--"
// while it is not known yet.
std::string FormatRecordingProgress(std::uint64_t done, std::uint64_t total,
                                    std::optional<std::chrono::seconds> left);

class RecordingProgress {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    RecordingProgress(std::ostream& out, std::uint64_t total,
                      Clock clock = std::chrono::steady_clock::now);

    // `done` frames are written: redraws the line, at most ten times a second, and always
    // for the first frame and the last.
    void update(std::uint64_t done);
    // Ends the line, so that what follows on the terminal starts on a line of its own.
    void end();

private:
    void draw(std::uint64_t done);

    std::ostream& out_;
    std::uint64_t total_;
    Clock clock_;
    std::chrono::steady_clock::time_point started_;
    std::optional<std::chrono::steady_clock::time_point> lastDrawn_;
    bool ended_ = false;
};

}  // namespace glimra
