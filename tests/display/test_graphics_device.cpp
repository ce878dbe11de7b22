// The look for a graphics processor that decides whether OpenGL is worth asking about.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "display/sdl/graphics_device.h"
#include "test_platform.h"

namespace glimra::testing {
namespace {

// Each case builds its own temporary folder of empty files and asks HasGraphicsDevice about that,
// so the answer rests on names and places alone, not on the machine that runs the test.
TEST(GraphicsDevice, ADrmOrNvidiaNodeIsOneAnythingElseIsNot) {
    struct Case {
        const char* what;
        std::vector<const char*> files;  // under the stand-in for /dev
        bool found;
    };
    const Case cases[] = {
        {"a card node", {"dri/card0"}, true},
        {"a render node only", {"dri/renderD128"}, true},
        {"an NVIDIA node", {"nvidia0"}, true},
        {"no dri folder", {"null", "tty0"}, false},
        {"an empty dri folder", {"dri/"}, false},
        {"only the dri folder's links by path", {"dri/by-path/"}, false},
        {"a card name elsewhere", {"card0", "input/renderD1"}, false},
    };
    for (const Case& c : cases) {
        TempDir devices;
        for (const char* file : c.files) {
            const std::filesystem::path path = devices.path() / file;
            // A name ending in a slash has no filename part: "dri/" makes just the folder, while
            // "dri/card0" makes dri first, as ofstream creates no folders, and then the empty file
            // in it.
            std::filesystem::create_directories(path.has_filename() ? path.parent_path() : path);
            if (path.has_filename()) std::ofstream(path) << "";
        }
        EXPECT_EQ(HasGraphicsDevice(devices.path()), c.found) << c.what;
    }
    // A missing folder has to give false; an exception would fail the test.
    EXPECT_FALSE(HasGraphicsDevice("/nonexistent/devices")) << "a folder that is not there";
}

}  // namespace
}  // namespace glimra::testing
