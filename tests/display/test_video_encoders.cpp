// The encoders of recordings are loaded by the first recording: a run that records no
// video never maps FFmpeg's libraries or libwebp.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "mapped_libraries.h"
#include "runtime/recording/video_recorder.h"
#include "test_platform.h"

namespace glimra {
namespace {

// The recording libraries this process has mapped.
std::vector<std::string> RecordingLibrariesMapped() {
    return testing::MappedLibraries({"glimra-video.so", "libavcodec", "libavformat", "libwebp"});
}

std::string HeadOf(const std::filesystem::path& file, std::size_t from, std::size_t size) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes(from + size, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return in ? bytes.substr(from) : std::string();
}

TEST(VideoEncoders, AreLoadedByTheFirstRecordingAndWriteTheirFormats) {
    // libwebp is left out here: the tests' own support reads WebP files back with it.
    for (const std::string& library : RecordingLibrariesMapped())
        EXPECT_EQ(library, "libwebp") << "mapped before any recording";
    testing::TempDir dir;
    struct Case {
        const char* name;
        std::size_t magicAt;
        std::string magic;
    };
    const Case cases[] = {
        {"a.webm", 0, "\x1A\x45\xDF\xA3"},  // an EBML header
        {"a.webp", 8, "WEBP"},              // inside its RIFF header
    };
    std::vector<std::uint8_t> rgb(16 * 8 * 3);
    for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<std::uint8_t>(i * 7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = dir.path() / c.name;
        VideoRecorder recorder(file, 16, 8, 10);
        recorder.addFrame(rgb);
        recorder.addFrame(rgb);
        recorder.finish();
        EXPECT_EQ(HeadOf(file, c.magicAt, c.magic.size()), c.magic);
    }
    const std::vector<std::string> mapped = RecordingLibrariesMapped();
    for (const char* library : {"glimra-video.so", "libavcodec", "libwebp"})
        EXPECT_NE(std::find(mapped.begin(), mapped.end(), library), mapped.end()) << library;
}

}  // namespace
}  // namespace glimra
