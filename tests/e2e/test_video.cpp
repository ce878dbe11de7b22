// Recordings of whole headless runs as moving pictures, read back by FFmpeg's tools and
// libwebp's decoder, and compared with the snapshots of the same run.
#include <gtest/gtest.h>

#include <signal.h>

#include <fstream>
#include <set>
#include <thread>

#include "png_read.h"
#include "run_binary.h"
#include "test_platform.h"
#include "video_probe.h"
#include "webp_read.h"

namespace glimra::testing {
namespace {

// Counts line feeds, so a last line without one is not counted.
int LineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// The names directly in the folder, subfolders included but not entered. A set, because a
// directory is listed in no particular order.
std::set<std::string> FilesIn(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.insert(entry.path().filename().string());
    return names;
}

// The settings folder starts empty, so the saver runs unprotected. Videos and snapshots go to a
// second folder, whose listing then shows exactly what a run left.
class VideoRun : public ::testing::Test {
protected:
    // Records one saver run. The caller's options go between the common ones and /s.
    RunResult record(const std::filesystem::path& video, std::vector<std::string> more,
                     bool onTerminal = false) {
        std::vector<std::string> args{"--display=headless",
                                      "--config-dir=" + config_.path().string(),
                                      "--video=" + video.string()};
        args.insert(args.end(), more.begin(), more.end());
        args.push_back("/s");
        RunSettings settings;
        // Encoding takes real time, so the limit is generous; it only stops a run that hangs.
        settings.timeout = std::chrono::minutes(3);
        // Chooses whether the child's standard error is a terminal or a pipe, on which the
        // progress bar depends.
        settings.errorToTerminal = onTerminal;
        return RunGlimra(args, settings);
    }
    std::filesystem::path file(const std::string& name) const { return files_.path() / name; }

    TempDir config_;
    TempDir files_;
};

// Three seconds at 320x240 and the default 30 frames a second, with snapshots of the
// same run to hold the frames against.
class ThreeSeconds : public VideoRun {
protected:
    // The last snapshot moment also sets the length of the video: 3000 ms. The listing is compared
    // as a whole, so any extra file fails the test.
    void recordAs(const std::string& name) {
        auto result = record(
            file(name), {"--screen=320x240", "--record=" + shots().string(), "--at=0,1500,3000"});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.err, "") << "no progress off a terminal, and no notes of the libraries";
        EXPECT_EQ(FilesIn(files_.path()), (std::set<std::string>{name, "shots"}))
            << "no temporary file is left";
    }
    std::filesystem::path shots() const { return file("shots"); }
    // Only the moments named in recordAs exist: 0, 1500 and 3000.
    std::vector<std::uint8_t> snapshot(int ms) const {
        return ReadPng(shots() / (std::to_string(ms) + ".png")).rgb;
    }
};

TEST_F(ThreeSeconds, VP9HasEveryFrameAndItsFramesAreTheSnapshotsOfTheirMoment) {
    recordAs("saver.webm");
    auto info = ProbeVideo(file("saver.webm"));
    EXPECT_EQ(info.codec, "vp9");
    EXPECT_EQ(info.width, 320);
    EXPECT_EQ(info.height, 240);
    // 3 s x 30 = 90, frames 0 to 89. The moment 3000 ms is the end of the video and has no frame
    // of its own.
    EXPECT_EQ(info.frames, 90);
    EXPECT_DOUBLE_EQ(info.seconds, 3.0);
    // Frame i shows the screen at i x 1000 / 30 ms: frame 45 is the one of 1500 ms.
    EXPECT_GE(Psnr(snapshot(1500), DecodeVideoFrame(file("saver.webm"), 45)), 30.0);
    // The encoding is lossy, so frames are compared by their signal-to-noise ratio in dB, where
    // higher is closer, and not byte for byte.
    EXPECT_GE(Psnr(snapshot(0), DecodeVideoFrame(file("saver.webm"), 0)), 30.0);
    // A frame of another moment shows other colours: the comparison tells them apart.
    EXPECT_LT(Psnr(snapshot(1500), DecodeVideoFrame(file("saver.webm"), 47)), 30.0);
}

TEST_F(ThreeSeconds, H264HasEveryFrame) {
    recordAs("saver.mp4");
    auto info = ProbeVideo(file("saver.mp4"));
    EXPECT_EQ(info.codec, "h264");
    // This format keeps one colour sample for each block of 2x2 pixels. The loss of about 28 dB
    // that this brings already rules out VP9's limit of 30, hence the 25 below.
    EXPECT_EQ(info.pixels, "yuv420p") << "the kind of H.264 that players decode";
    EXPECT_EQ(info.width, 320);
    EXPECT_EQ(info.height, 240);
    EXPECT_EQ(info.frames, 90);
    EXPECT_DOUBLE_EQ(info.seconds, 3.0);
    // Half the colour resolution costs this picture about 28 dB before any encoding.
    EXPECT_GE(Psnr(snapshot(1500), DecodeVideoFrame(file("saver.mp4"), 45)), 25.0);
}

// The WebP is held to equality of every pixel, with no tolerance as for the other two formats.
TEST_F(ThreeSeconds, WebPFramesAreTheSnapshotsExactly) {
    recordAs("saver.webp");
    auto animation = ReadAnimatedWebp(file("saver.webp"));
    EXPECT_EQ(animation.width, 320);
    EXPECT_EQ(animation.height, 240);
    EXPECT_EQ(animation.loopCount, 0) << "a page shows it for ever";
    EXPECT_EQ(animation.duration(), 3000);
    for (const auto& frame : animation.frames) {
        EXPECT_TRUE(frame.opaque);
        // Frames start at frame times (a frame equal to the one before lasts longer).
        int index = (frame.start * 30 + 999) / 1000;
        // Rounding up finds the frame and this line computes its start again. A start of 66 gives
        // (1980 + 999) / 1000 = 2, and 2 x 1000 / 30 is 66 again; a start of 67 would give frame
        // 3, which begins at 100, and fail.
        EXPECT_EQ(index * 1000 / 30, frame.start);
    }
    EXPECT_TRUE(animation.at(0).rgb == snapshot(0));
    EXPECT_TRUE(animation.at(1500).rgb == snapshot(1500));
    // 1566 ms is the start of frame 47, two frames after the one of 1500 ms.
    EXPECT_FALSE(animation.at(1566).rgb == snapshot(1500)) << "the colours stream on";
}

TEST_F(VideoRun, TheSameRunGivesTheSameBytes) {
    for (const char* extension : {".webp", ".webm", ".mp4"}) {
        std::string bytes[2];
        for (int run = 0; run < 2; ++run) {
            // The two runs write under different names, so the bytes must not depend on the name
            // either.
            auto video = file("run" + std::to_string(run) + extension);
            auto result = record(video, {"--screen=200x150", "--at=1200"});
            ASSERT_EQ(result.exitCode, 0) << result.err;
            bytes[run] = ReadFileBytes(video);
        }
        // Two empty files would be equal as well, so this has to hold for the comparison to mean
        // anything.
        EXPECT_FALSE(bytes[0].empty());
        // Compared inside EXPECT_TRUE so that a failure prints the extension and not two whole
        // videos.
        EXPECT_TRUE(bytes[0] == bytes[1]) << extension;
    }
}

TEST_F(VideoRun, TheFrameRateSetsTheFrames) {
    auto video = file("slow.webm");
    auto result = record(video, {"--screen=64x48", "--fps=7", "--at=1000"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    auto info = ProbeVideo(video);
    EXPECT_EQ(info.frames, 7) << "frames at 0, 142, 285, ... 857 ms";
    EXPECT_EQ(info.width, 64);

    // A length that is no whole number of frames ends with the frame it began in.
    auto odd = file("odd.webp");
    ASSERT_EQ(record(odd, {"--screen=64x48", "--fps=7", "--at=1001"}).exitCode, 0);
    // Frame 7 begins at 1000 ms, before the end at 1001, so it is recorded too. Eight frames last
    // 8 x 1000 / 7 = 1142 ms, rounded down.
    EXPECT_EQ(ReadAnimatedWebp(odd).duration(), 1142);
}

TEST_F(VideoRun, ARunThatEndsEarlyKeepsTheFramesItShowed) {
    auto input = file("key.txt");
    // The saver is unprotected here, so a key ends it: at 1000 ms, long before the 5000 asked for.
    std::ofstream(input) << "1000 key a\n";
    auto video = file("short.webp");
    auto result = record(video, {"--screen=64x48", "--script=" + input.string(), "--at=5000"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(ReadAnimatedWebp(video).duration(), 1000)
        << "the frames before the key, whose moment the run moved past";
}

TEST_F(VideoRun, ASignalEndsTheRecordingWithTheFramesSoFar) {
    auto video = file("long.webm");
    // While recording, the frames go to this name; the finished video has the name without .part.
    auto part = file("long.webm.part");
    // The end time of 2000000000 ms is some 23 days away, so only the signal can end this run.
    ChildProcess child(GLIMRA_BINARY,
                       {"--display=headless", "--config-dir=" + config_.path().string(),
                        "--screen=64x48", "--video=" + video.string(), "--at=2000000000", "/s"});
    // Waits until frames are being written.
    for (int i = 0; i < 3000; ++i) {
        // The file does not exist until the child has opened it; the error code turns that into
        // another round of waiting instead of an exception. The loop gives up after 3000 waits of
        // 10 ms, about 30 seconds.
        std::error_code missing;
        auto size = std::filesystem::file_size(part, missing);
        if (!missing && size > 20000) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    child.sendSignal(SIGTERM);
    auto result = child.finish();
    // The shell's convention for a process ended by a signal: 128 + 15 = 143.
    EXPECT_EQ(result.exitCode, 128 + SIGTERM) << result.err;
    EXPECT_FALSE(result.timedOut);
    EXPECT_FALSE(std::filesystem::exists(part));
    // Probing shows that the file was properly finished and not just cut off where the signal
    // came.
    auto info = ProbeVideo(video);
    EXPECT_GT(info.frames, 0);
    EXPECT_EQ(info.width, 64);
}

// One frame a second keeps a whole minute cheap to encode: 60 frames.
TEST_F(VideoRun, WithoutAnEndTimeARecordingIsTheIdleMinute) {
    auto video = file("minute.webm");
    auto result = record(video, {"--screen=64x48", "--fps=1"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    auto info = ProbeVideo(video);
    EXPECT_EQ(info.frames, 60);
    EXPECT_DOUBLE_EQ(info.seconds, 60.0);
}

TEST_F(VideoRun, ALongRecordingShowsItsProgressOnATerminalOnly) {
    // Four seconds at 10 frames a second: 40 frames.
    std::vector<std::string> args{"--screen=64x48", "--fps=10", "--at=4000"};
    auto quiet = record(file("pipe.webp"), args);
    ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "") << "standard error is a pipe here";

    auto shown = record(file("tty.webp"), args, true);
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    // rfind with position 0 can match only at the start, so this asks whether the output begins
    // with the empty bar. ESC [K clears the rest of the line, so that a shorter text leaves
    // nothing of a longer one.
    EXPECT_EQ(shown.err.rfind("\r[                    ]  0/40 frames  0%  --:-- left\x1b[K", 0), 0u)
        << shown.err;
    // The terminal turns the line feed the program writes into \r\n.
    std::string last = "\r[####################]  40/40 frames  100%  0:00 left\x1b[K\r\n";
    // Must hold before the subtraction below, which would otherwise wrap round and make substr
    // throw.
    ASSERT_GE(shown.err.size(), last.size());
    EXPECT_EQ(shown.err.substr(shown.err.size() - last.size()), last)
        << "the last line shows every frame and ends";

    // Three seconds or less end before a bar would tell anything.
    auto brief = record(file("brief.webp"), {"--screen=64x48", "--fps=10", "--at=3000"}, true);
    ASSERT_EQ(brief.exitCode, 0) << brief.err;
    EXPECT_EQ(brief.err, "");
}

TEST_F(VideoRun, AFileThatCannotBeWrittenStopsTheRunAndLeavesNothing) {
    // A regular file used as if it were a folder: a path below it fails with "Not a directory".
    std::ofstream(file("plain")) << "x";
    std::filesystem::create_directory(file("folder.webm"));
    struct Case {
        std::filesystem::path video;
        std::string says;
    };
    const Case cases[] = {
        {file("missing") / "a.webm", "No such file or directory"},
        {file("plain") / "a.webp", "Not a directory"},
        {file("folder.webm"), "it is a folder"},
    };
    for (const auto& c : cases) {
        auto result = record(c.video, {"--at=1000"});
        EXPECT_EQ(result.exitCode, 4) << c.video;
        EXPECT_EQ(LineCount(result.err), 1) << result.err;
        std::string begins = "glimra: --video=" + c.video.string() + ": cannot write: ";
        // The message has to begin with the option as it was given; the cause is looked for
        // separately, anywhere in it.
        EXPECT_EQ(result.err.rfind(begins, 0), 0u) << result.err;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
        // The run stopped without creating a settings file.
        EXPECT_FALSE(std::filesystem::exists(config_.path() / "control.ini"));
    }
    // Just the two entries made above: no .part file, and the folder called missing was not
    // created for the first case.
    EXPECT_EQ(FilesIn(files_.path()), (std::set<std::string>{"plain", "folder.webm"}));
    EXPECT_TRUE(std::filesystem::is_empty(file("folder.webm")));
}

}  // namespace
}  // namespace glimra::testing
