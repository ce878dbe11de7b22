// What the tests of the initialisation-file calls share: a platform whose config folder
// holds the control.ini they read and write, and the answering of the write-error box.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "dialog_probes.h"
#include "test_platform.h"
#include "user/window_text.h"
#include "win31.h"

namespace glimra::testing {

class ProfileTest : public ::testing::Test {
protected:
    std::filesystem::path ini() const { return test.configDir() / "control.ini"; }
    // The count the call answers must be the length of the text it copied.
    std::string readString(const char* section, const char* key, const char* fallback = "",
                           int size = 256) {
        char buffer[256];
        int count = GetPrivateProfileString(section, key, fallback, buffer, size, "control.ini");
        EXPECT_EQ(count, static_cast<int>(std::string(buffer).size()));
        return buffer;
    }

    TestPlatform test;
};

// What the write-error box showed, and what was done while it was open.
struct BoxSeen {
    int shown = 0;
    std::string caption;
    std::string text;
};

// At `at`, records the open box and runs `meanwhile`; then `key` answers it.
inline void AnswerBox(TestPlatform& test, DialogProbes& probes, std::uint32_t at, BoxSeen& seen,
                      const char* key, std::function<void()> meanwhile = {}) {
    probes.at(at, [&test, &seen, at, key, meanwhile] {
        HWND box = GetActiveWindow();
        ++seen.shown;
        seen.caption = TextOf(box);
        for (HWND child = GetWindow(box, GW_CHILD); child != 0;
             child = GetWindow(child, GW_HWNDNEXT))
            if (TextOf(child).find("Cannot") == 0) seen.text = TextOf(child);
        if (meanwhile) meanwhile();
        ScheduleScript(test, std::to_string(at + 10) + " key " + key + "\n");
    });
}

}  // namespace glimra::testing
