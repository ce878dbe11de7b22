// When a run locks the screen: a saver whose own switch asks for the password, read as the
// module reads it at its end; setup and an unprotected saver never lock.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "screen_lock.h"
#include "test_platform.h"

namespace glimra::testing {
namespace {

struct Case {
    const char* what;
    const char* commandLine;
    std::optional<std::string> settings;  // control.ini; none: no file
    bool locks;
};

// clang-format off
const Case Cases[] = {
    {"a protected saver", "/s", "[Screen Saver.Glimra]\r\nPWProtected=1\r\n", true},
    {"the saver's other spellings", "-S", "[Screen Saver.Glimra]\r\nPWProtected=1\r\n", true},
    {"any non-zero switch", "s", "[screen saver.glimra]\npwprotected = 7\n", true},
    {"a switch the module reads as 0 (modulo 65536)", "/s",
     "[Screen Saver.Glimra]\r\nPWProtected=65536\r\n", false},
    {"a switch the module reads as 1 (modulo 65536)", "/s",
     "[Screen Saver.Glimra]\r\nPWProtected=65537\r\n", true},
    {"an unprotected saver", "/s", "[Screen Saver.Glimra]\r\nPWProtected=0\r\n", false},
    {"a saver without settings", "/s", std::nullopt, false},
    {"the switch in another saver's section", "/s", "[Screen Saver.Other]\r\nPWProtected=1\r\n",
     false},
    {"setup of a protected saver", "/c", "[Screen Saver.Glimra]\r\nPWProtected=1\r\n", false},
    {"setup with no command line", "", "[Screen Saver.Glimra]\r\nPWProtected=1\r\n", false},
    {"a saver command line with more after it (setup)", "/s x",
     "[Screen Saver.Glimra]\r\nPWProtected=1\r\n", false},
};
// clang-format on

TEST(ScreenLock, OnlyAProtectedSaverLocksTheScreen) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.what);
        TestPlatform platform;
        if (c.settings) {
            std::ofstream ini(platform.configDir() / "control.ini", std::ios::binary);
            ini << *c.settings;
        }
        EXPECT_EQ(LocksTheScreen(platform.instance(), c.commandLine), c.locks);
    }
}

}  // namespace
}  // namespace glimra::testing
