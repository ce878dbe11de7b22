// The recorder's promise about its file: complete under the name asked for, or nothing.
#include <gtest/gtest.h>

#include <fstream>

#include "png_read.h"
#include "runtime/recording/pending_file.h"
#include "runtime/recording/video_recorder.h"
#include "test_platform.h"
#include "webp_read.h"

namespace glimra {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;

// A frame of one level: three equal bytes a pixel, rows without padding, the size addFrame
// expects.
std::vector<std::uint8_t> Grey(std::uint8_t level, int width, int height) {
    return std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3, level);
}

// A set, because a directory is listed in no particular order.
std::set<std::string> NamesIn(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.insert(entry.path().filename().string());
    return names;
}

TEST(VideoRecorder, AFinishedRecordingTakesItsNameAndAnAbandonedOneLeavesNoFile) {
    for (const char* name : {"a.webm", "a.mp4", "a.webp"}) {
        TempDir dir;
        auto target = dir.path() / name;
        // The temporary stream closes at the end of this statement, so the old content is on disk
        // before the recorder starts.
        std::ofstream(target) << "older";
        {
            // Goes out of scope without finish(), so its destructor has to remove the .part file
            // and leave the target alone.
            VideoRecorder abandoned(target, 16, 8, 10);
            abandoned.addFrame(Grey(10, 16, 8));
            EXPECT_EQ(NamesIn(dir.path()),
                      (std::set<std::string>{name, std::string(name) + ".part"}));
        }
        EXPECT_EQ(NamesIn(dir.path()), std::set<std::string>{name}) << name;
        EXPECT_EQ(ReadFileBytes(target), "older") << "what was there stays until a recording ends";

        // Same target as the abandoned recording, which must not stand in the way of a new one.
        VideoRecorder recorder(target, 16, 8, 10);
        for (std::uint8_t level : {0, 128, 255}) recorder.addFrame(Grey(level, 16, 8));
        EXPECT_EQ(recorder.frames(), 3u);
        recorder.finish();
        EXPECT_EQ(NamesIn(dir.path()), std::set<std::string>{name}) << name;
        // Far more than the five bytes of "older", so the old file really was replaced.
        EXPECT_GT(ReadFileBytes(target).size(), 100u) << name;
    }
}

TEST(VideoRecorder, WebPKeepsEachFramesTimeAndPixels) {
    TempDir dir;
    auto target = dir.path() / "a.webp";
    // Three frames a second do not divide 1000 ms evenly. Frame n starts at n * 1000 / 3 rounded
    // down, so four frames end at 1333; adding up a rounded 333 would end at 1332.
    VideoRecorder recorder(target, 3, 2, 3);
    std::vector<std::uint8_t> first = {1,  2,  3,  4,  5,  6,  7,  8,  9,
                                       10, 11, 12, 13, 14, 15, 16, 17, 18};
    // The bytes reversed: the first pixel goes from 1, 2, 3 to 18, 17, 16, so neither frame passes
    // for the other.
    std::vector<std::uint8_t> second(first.rbegin(), first.rend());
    recorder.addFrame(first);
    recorder.addFrame(second);
    recorder.addFrame(second);
    recorder.addFrame(first);
    recorder.finish();

    auto animation = testing::ReadAnimatedWebp(target);
    EXPECT_EQ(animation.width, 3);
    EXPECT_EQ(animation.height, 2);
    // Frames at 0, 333, 666 and 1000 ms; the repeated one makes its first last longer.
    EXPECT_EQ(animation.duration(), 1333);
    // Times on both sides of each change of picture, and the last millisecond of the animation.
    const std::pair<int, const std::vector<std::uint8_t>*> shown[] = {
        {0, &first}, {332, &first}, {333, &second}, {999, &second}, {1000, &first}, {1332, &first}};
    // Exact equality, so the frames must be stored without loss.
    for (const auto& [ms, pixels] : shown) EXPECT_TRUE(animation.at(ms).rgb == *pixels) << ms;
}

TEST(VideoRecorder, BadRequestsAreRefusedBeforeAnyFileIsMade) {
    TempDir dir;
    EXPECT_THROW(VideoRecorder(dir.path() / "a.gif", 16, 8, 10), VideoUnsupported);
    EXPECT_THROW(VideoRecorder(dir.path() / "a.mp4", 15, 8, 10), VideoUnsupported)
        << "H.264 takes even sizes only";
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

    // Made only after the check for an empty folder, since a recorder that is accepted creates its
    // .part file.
    VideoRecorder recorder(dir.path() / "a.webp", 16, 8, 10);
    // 8 x 8 pixels are 192 bytes where this recorder's frame takes 384.
    EXPECT_THROW(recorder.addFrame(Grey(0, 8, 8)), std::invalid_argument);
}

TEST(PendingFile, ATargetThatCannotBeWrittenIsKnownAtOnce) {
    TempDir dir;
    std::ofstream(dir.path() / "plain") << "x";
    std::filesystem::create_directory(dir.path() / "folder");
    const std::pair<std::filesystem::path, const char*> cases[] = {
        {dir.path() / "missing" / "f", "No such file or directory"},
        {dir.path() / "plain" / "f", "Not a directory"},
        {dir.path() / "folder", "it is a folder"},
    };
    for (const auto& [target, cause] : cases) {
        try {
            // Nothing is written or committed here, so the error has to come from the constructor.
            PendingFile file(target);
            ADD_FAILURE() << target << " was taken";
        } catch (const FileWriteError& error) {
            EXPECT_EQ(std::string(error.what()), target.string() + ": cannot write: " + cause);
        }
    }
    // Refused targets leave no temporary file behind, not even beside the folder, where one could
    // be created.
    EXPECT_EQ(NamesIn(dir.path()), (std::set<std::string>{"plain", "folder"}));
}

TEST(PendingFile, WritesReplaceTheTemporaryContentUntilTheCommit) {
    TempDir dir;
    auto target = dir.path() / "f";
    PendingFile file(target);
    // The longer content goes first: appending would leave five bytes, and overwriting without
    // truncation would leave 9, 2, 3, 4.
    const std::uint8_t longer[] = {1, 2, 3, 4};
    const std::uint8_t shorter[] = {9};
    file.write(longer, sizeof longer);
    file.write(shorter, sizeof shorter);
    EXPECT_FALSE(std::filesystem::exists(target));
    file.commit();
    EXPECT_EQ(ReadFileBytes(target), "\x09");
    EXPECT_EQ(NamesIn(dir.path()), std::set<std::string>{"f"});
}

}  // namespace
}  // namespace glimra
