// Writes to initialisation files behind the module's back: seen by every read at once,
// on disk once the message loop waits, in one replacement however many there were.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "dialog_probes.h"
#include "display/headless/headless_backend.h"
#include "kernel/kernel.h"
#include "kernel/profile_store.h"
#include "platform.h"
#include "profile_test.h"
#include "test_platform.h"
#include "text_file.h"
#include "user/window_text.h"
#include "win31.h"

namespace glimra::testing {
namespace {

namespace fs = std::filesystem;

void IgnoreTimer(HWND, UINT, UINT, DWORD) {}

// One turn of a loop with nothing to do until a timer fires: it waits first.
void LoopWaitsOnce() {
    UINT id = SetTimer(0, 0, 20, IgnoreTimer);
    ASSERT_NE(id, 0u);
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    DispatchMessage(&msg);
    KillTimer(0, id);
}

// What another glimra process does to the file: its own store, under the same lock.
void AnotherProcessEdits(const fs::path& folder, const std::function<bool(IniDocument&)>& edit) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(ProfileStore(folder).update("control.ini", edit) ? 1 : 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

class ProfileWriteBehind : public ProfileTest {
protected:
    std::string read(const char* section, const char* key) {
        return readString(section, key, "(none)");
    }
    std::size_t replacements() { return test.platform().kernel().profiles().replacements(); }
};

TEST_F(ProfileWriteBehind, AWriteIsReadAtOnceAndReachesTheFileWhenTheLoopWaits) {
    struct Case {
        const char* what;
        const char* section;
        const char* key;    // null: the section goes
        const char* value;  // null: the key goes
        const char* readSection;
        const char* readKey;
        const char* read;  // what a read gives right after the write
        const char* after;
    };
    const std::string before = "[S]\nk=1\nj=2\n\n[T]\nt=3\n";
    const Case cases[] = {
        {"a new value", "S", "k", "9", "S", "k", "9", "[S]\nk=9\nj=2\n\n[T]\nt=3\n"},
        {"a new key", "S", "n", "4", "s", "N", "4", "[S]\nk=1\nj=2\nn=4\n\n[T]\nt=3\n"},
        {"a new section", "U", "u", "5", "U", "u", "5", "[S]\nk=1\nj=2\n\n[T]\nt=3\n\n[U]\nu=5\n"},
        {"a removed key", "S", "k", nullptr, "S", "k", "(none)", "[S]\nj=2\n\n[T]\nt=3\n"},
        {"a removed section", "T", nullptr, nullptr, "T", "t", "(none)", "[S]\nk=1\nj=2\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteText(ini(), before);
        ASSERT_EQ(read("S", "k"), "1");
        ASSERT_TRUE(WritePrivateProfileString(c.section, c.key, c.value, "control.ini"));
        EXPECT_EQ(read(c.readSection, c.readKey), c.read);
        EXPECT_EQ(ReadText(ini()), before) << "written by the call itself";
        LoopWaitsOnce();
        EXPECT_EQ(ReadText(ini()), c.after);
        EXPECT_EQ(read(c.readSection, c.readKey), c.read);
    }
}

TEST_F(ProfileWriteBehind, ManyWritesCostOneReplacementAtTheNextWait) {
    WriteText(ini(), "[S]\nk=0\n");
    std::string expected = "[S]\nk=0\n";
    for (int i = 0; i < 500; ++i) {
        std::string key = "SAVED_" + std::to_string(i);
        ASSERT_TRUE(WritePrivateProfileString("S", key.c_str(), "entry", "control.ini"));
        // Each one rewritten again, as setup rewrites its list.
        ASSERT_TRUE(
            WritePrivateProfileString("S", key.c_str(), std::to_string(i).c_str(), "control.ini"));
        expected += key + "=" + std::to_string(i) + "\n";
    }
    EXPECT_EQ(replacements(), 0u);
    LoopWaitsOnce();
    EXPECT_EQ(replacements(), 1u);
    EXPECT_EQ(ReadText(ini()), expected);

    // Nothing pending, or edits that leave the text as it is: no rewrite.
    LoopWaitsOnce();
    ASSERT_TRUE(WritePrivateProfileString("S", "k", "0", "control.ini"));
    ASSERT_TRUE(WritePrivateProfileString("S", "gone", nullptr, "control.ini"));
    LoopWaitsOnce();
    EXPECT_EQ(replacements(), 1u);

    ASSERT_TRUE(WritePrivateProfileString("S", "k", "1", "control.ini"));
    LoopWaitsOnce();
    EXPECT_EQ(replacements(), 2u);
}

TEST_F(ProfileWriteBehind, WhatAnotherProcessWroteBeforeAFlushIsKept) {
    WriteText(ini(), "[S]\nk=1\nold=1\n");
    ASSERT_TRUE(WritePrivateProfileString("S", "a", "mine", "control.ini"));
    ASSERT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, "control.ini"));

    // Between two flushes: the other process adds a key, removes one, and changes one
    // this process then writes too.
    ASSERT_TRUE(WritePrivateProfileString("S", "k", "mine", "control.ini"));
    AnotherProcessEdits(test.configDir(), [](IniDocument& d) {
        d.removeKey("S", "old");
        return d.setValue("S", "b", "theirs") && d.setValue("S", "k", "theirs");
    });
    // Reads see the file as it is now, with this process's edit on top.
    EXPECT_EQ(read("S", "b"), "theirs");
    EXPECT_EQ(read("S", "old"), "(none)");
    EXPECT_EQ(read("S", "k"), "mine");
    // And once more after this process's last look at the file.
    ASSERT_TRUE(WritePrivateProfileString("S", "c", "mine", "control.ini"));
    AnotherProcessEdits(test.configDir(),
                        [](IniDocument& d) { return d.setValue("S", "d", "theirs"); });
    LoopWaitsOnce();
    // The edits go onto the file as the flush found it, in the order they were made.
    EXPECT_EQ(ReadText(ini()), "[S]\nk=mine\na=mine\nb=theirs\nd=theirs\nc=mine\n");
}

TEST_F(ProfileWriteBehind, TheFlushCallWritesItsOwnFileOnly) {
    ASSERT_TRUE(WritePrivateProfileString("S", "k", "1", "control.ini"));
    ASSERT_TRUE(WritePrivateProfileString("S", "k", "2", "other.ini"));
    EXPECT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, "control.ini"));
    EXPECT_EQ(ReadText(ini()), "[S]\nk=1\n");
    EXPECT_FALSE(fs::exists(test.configDir() / "other.ini"));
    LoopWaitsOnce();
    EXPECT_EQ(ReadText(test.configDir() / "other.ini"), "[S]\nk=2\n");
}

TEST(ProfileWriteBehindFault, AFlushThatFailsAtTheWaitAsksAndCancelEndsTheRunNotSaved) {
    struct Case {
        const char* what;
        const char* answer;
        bool madeWritable;  // while the box is open
        const char* after;
        bool notSaved;
    };
    const Case cases[] = {
        {"Cancel", "Escape", false, "[S]\nk=1\n", true},
        {"Retry once the file can be written", "Return", true, "[S]\nk=2\nj=3\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestPlatform test;
        fs::path ini = test.configDir() / "control.ini";
        WriteText(ini, "[S]\nk=1\n");
        fs::permissions(ini, fs::perms(0444), fs::perm_options::replace);
        DialogProbes probes(test);
        BoxSeen seen;
        AnswerBox(test, probes, 100, seen, c.answer, [&] {
            if (c.madeWritable) fs::permissions(ini, fs::perms(0600), fs::perm_options::replace);
        });
        ASSERT_TRUE(WritePrivateProfileString("S", "k", "2", "control.ini"));
        ASSERT_TRUE(WritePrivateProfileString("S", "j", "3", "control.ini"));
        EXPECT_FALSE(test.platform().kernel().notSaved()) << "the write itself failed";
        LoopWaitsOnce();
        EXPECT_EQ(seen.shown, 1);
        EXPECT_EQ(seen.caption, "Write Error");
        EXPECT_EQ(test.platform().kernel().notSaved(), c.notSaved);
        EXPECT_EQ(ReadText(ini), c.after);
        // After Cancel, reads see the file again; the dropped edits ask nothing more.
        char buffer[16];
        GetPrivateProfileString("S", "k", "", buffer, sizeof buffer, "control.ini");
        EXPECT_EQ(std::string(buffer), c.notSaved ? "1" : "2");
        LoopWaitsOnce();
        EXPECT_EQ(seen.shown, 1);
    }
}

TEST(ProfileWriteBehindEnd, EditsStillPendingWhenThePlatformGoesAreWritten) {
    // A run that ends by an exception skips every flush but this one.
    TempDir dir;
    {
        TestPlatform platform({.configDir = dir.path()});
        ASSERT_TRUE(WritePrivateProfileString("S", "k", "1", "control.ini"));
        EXPECT_FALSE(fs::exists(dir.path() / "control.ini"));
    }
    EXPECT_EQ(ReadText(dir.path() / "control.ini"), "[S]\nk=1\n");
}

}  // namespace
}  // namespace glimra::testing
