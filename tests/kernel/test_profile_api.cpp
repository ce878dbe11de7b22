// The initialisation-file service on real files in the config folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "clock_control.h"
#include "dialog_probes.h"
#include "kernel/kernel.h"
#include "profile_test.h"
#include "test_platform.h"
#include "text_file.h"
#include "user/window_text.h"
#include "win31.h"

namespace glimra::testing {
namespace {

namespace fs = std::filesystem;

// Follows symbolic links, so for a link it gives the mode of the target. The mask drops the file
// type bits and keeps the permission bits with the three special bits above them. If stat fails,
// the expectation reports it and the result is 0.
unsigned ModeOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

// The names in the folder, hidden ones included, so that a leftover temporary file shows up. A set
// makes the comparison independent of the order in which the folder is listed.
std::set<std::string> Entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

class ProfileApiTest : public ProfileTest {
protected:
    // Writes out this process's edits of control.ini, as the documented call does.
    static BOOL flush() {
        // The other writes only record an edit in memory; this call, with three nulls and a file
        // name, brings the recorded edits to disk. It answers FALSE when they could not be saved,
        // so tests that look at the file check it first.
        return WritePrivateProfileString(nullptr, nullptr, nullptr, "control.ini");
    }
};

TEST_F(ProfileApiTest, MissingFolderReadsEmptyAndFirstWriteMakesFolderAndPrivateFile) {
    // The whole folder goes, not just the file, so the reads have to manage without either and the
    // first flush has to make both.
    fs::remove_all(test.configDir());
    EXPECT_EQ(readString("Screen Saver.Glimra", "Speed", "none"), "none");
    EXPECT_EQ(GetPrivateProfileInt("Screen Saver.Glimra", "Speed", 30, "control.ini"), 30);
    // Reading must leave no trace: the folder appears only once there is something to write.
    EXPECT_FALSE(fs::exists(test.configDir()));

    ASSERT_TRUE(WritePrivateProfileString("Screen Saver.Glimra", "Speed", "12", "control.ini"));
    ASSERT_TRUE(flush());
    // The folder and the file are for their owner alone, because the settings can include a
    // password.
    EXPECT_EQ(ModeOf(test.configDir()), 0700u);
    EXPECT_EQ(ModeOf(ini()), 0600u);
    EXPECT_EQ(ReadText(ini()), "[Screen Saver.Glimra]\nSpeed=12\n");
    EXPECT_EQ(GetPrivateProfileInt("screen saver.glimra", "SPEED", 30, "control.ini"), 12);
}

TEST_F(ProfileApiTest, WriteKeepsTheFileModeAndEveryOtherByte) {
    const std::string before =
        "; mine\r\n[Desktop]\r\nPattern=(None)\r\n\r\n"
        "[Screen Saver.Glimra]\r\nSpeed=30\r\n";
    WriteText(ini(), before);
    // 0644 differs from the 0600 that a newly made file gets, so the later check can tell a mode
    // that was kept from a default one.
    fs::permissions(ini(), fs::perms(0644), fs::perm_options::replace);

    ASSERT_TRUE(WritePrivateProfileString("Screen Saver.Glimra", "Speed", "31", "control.ini"));
    ASSERT_TRUE(WritePrivateProfileString("Screen Saver.Glimra", "Effect", "2", "control.ini"));
    ASSERT_TRUE(WritePrivateProfileString("ScreenSaver", "Password", "X5", "control.ini"));
    ASSERT_TRUE(flush());
    EXPECT_EQ(ModeOf(ini()), 0644u);
    // One flush carries three kinds of edit: Speed changes in place, Effect follows the last entry
    // of its section, and the new section goes to the end after a blank line. The added lines take
    // the CRLF of the file.
    EXPECT_EQ(ReadText(ini()),
              "; mine\r\n[Desktop]\r\nPattern=(None)\r\n\r\n"
              "[Screen Saver.Glimra]\r\nSpeed=31\r\nEffect=2\r\n\r\n"
              "[ScreenSaver]\r\nPassword=X5\r\n");
}

TEST_F(ProfileApiTest, ReplacesTheFileWholeAndLeavesNoTemporaryFile) {
    WriteText(ini(), "[S]\nk=old\n");
    // A reader that has the old file open keeps reading the old file, whole.
    int reader = ::open(ini().c_str(), O_RDONLY);
    ASSERT_GE(reader, 0);

    ASSERT_TRUE(WritePrivateProfileString("S", "k", "new", "control.ini"));
    ASSERT_TRUE(flush());
    char buffer[64] = {};
    // The old text has 10 bytes: 3 for the header, 5 for k=old and 2 line ends. Had the file been
    // truncated and rewritten in place, this descriptor would see the new text instead.
    ASSERT_EQ(::read(reader, buffer, sizeof buffer - 1), 10);
    ::close(reader);
    EXPECT_STREQ(buffer, "[S]\nk=old\n");
    EXPECT_EQ(ReadText(ini()), "[S]\nk=new\n");
    // The lock file stays after a write, so it belongs in the expected list; any other name would
    // be a temporary file left behind.
    EXPECT_EQ(Entries(test.configDir()),
              (std::set<std::string>{"control.ini", "control.ini.lock"}));
}

TEST_F(ProfileApiTest, WritesThroughASymbolicLink) {
    WriteText(test.configDir() / "real.ini", "[S]\nk=1\n");
    fs::create_symlink("real.ini", ini());
    ASSERT_TRUE(WritePrivateProfileString("S", "k", "2", "control.ini"));
    ASSERT_TRUE(flush());
    // The replacement has to go to the link's target. Renaming a new file over the link itself
    // would turn the link into a regular file and leave real.ini with the old value.
    EXPECT_TRUE(fs::is_symlink(ini()));
    EXPECT_EQ(ReadText(test.configDir() / "real.ini"), "[S]\nk=2\n");
}

TEST_F(ProfileApiTest, FileNamesCannotLeaveTheConfigFolder) {
    // A file beside the config folder, where `../` would lead.
    std::string folderName = test.configDir().filename().string();
    // The file really exists where the escaping name leads, so getting the default below shows
    // that the name was refused and not merely that nothing was found.
    fs::path outside = test.configDir().parent_path() / (folderName + "-outside.ini");
    WriteText(outside, "[S]\nk=found\n");
    // The file lies outside the config folder, so this guard removes it when the test ends, also
    // after a fatal failure that returns early.
    struct Remove {
        fs::path path;
        ~Remove() { fs::remove(path); }
    } cleanup{outside};
    fs::create_directory(test.configDir() / "sub");

    const std::string escaping = "../" + folderName + "-outside.ini";
    // This name leads back into the config folder and is refused all the same: what counts is the
    // form of the name, not where it ends up.
    const std::string reentering = "../" + folderName + "/control.ini";
    for (const char* name : {escaping.c_str(), reentering.c_str(), "sub/x.ini", "..", ".", "",
                             "a\\b.ini", "/tmp/x.ini"}) {
        char buffer[32];
        // 7 is the length of the text default: a refused name reads like a missing key and gives
        // the fallback.
        EXPECT_EQ(GetPrivateProfileString("S", "k", "default", buffer, sizeof buffer, name), 7)
            << name;
        EXPECT_STREQ(buffer, "default");
        EXPECT_EQ(GetPrivateProfileInt("S", "k", 9, name), 9) << name;
        EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", name)) << name;
    }
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", nullptr));
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 9, nullptr), 9);
    // Writes out whatever is pending, so that an edit accepted by mistake would reach the disk
    // before the checks below.
    test.platform().kernel().flushProfiles();
    EXPECT_EQ(ReadText(outside), "[S]\nk=found\n");
    // Not even a lock file may appear, so the refusal has to come before the service touches the
    // folder.
    EXPECT_EQ(Entries(test.configDir()), (std::set<std::string>{"sub"}));
    EXPECT_TRUE(fs::is_empty(test.configDir() / "sub"));
}

TEST_F(ProfileApiTest, StringReadsCopyAtMostBufferSizeLessOne) {
    WriteText(ini(), "[S]\nk=  \"  padded\"  \nlong=abcdefghij\n");
    // The blanks outside the quotes are trimmed first and then the pair is removed, so the two
    // blanks inside it survive.
    EXPECT_EQ(readString("S", "k"), "  padded");
    // The size includes the closing zero: with 5 there is room for abcd, and with 1 only for the
    // zero. The fallback is cut in the same way.
    EXPECT_EQ(readString("S", "long", "", 5), "abcd");
    EXPECT_EQ(readString("S", "long", "", 1), "");
    EXPECT_EQ(readString("S", "missing", "fallback", 5), "fall");
    EXPECT_EQ(readString("S", "missing", nullptr), "");
    EXPECT_EQ(readString("Other", "k", "x"), "x");

    char buffer[4] = {'u', 'u', 'u', 'u'};
    // A size of 0 leaves no room even for the closing zero, so the buffer must stay untouched; the
    // letter u in it would show a write.
    EXPECT_EQ(GetPrivateProfileString("S", "k", "", buffer, 0, "control.ini"), 0);
    EXPECT_EQ(buffer[0], 'u');
    EXPECT_EQ(GetPrivateProfileString("S", "k", "", nullptr, 4, "control.ini"), 0);
}

// Both entries read `"c"`: one was written so, the other holds quotes of its own.
TEST_F(ProfileApiTest, SaysWhetherAValueStoodInTheQuotesThatTheReadRemoved) {
    // The line for own has two pairs of quotes. The read removes the outer one, giving the same
    // form of text as half a pair never could, so only the separate call tells how the value
    // stood.
    WriteText(ini(), "[S]\nold=\"c\"\nbare=c\nown=\"\"c\"\"\nhalf=\"c\n");
    struct Case {
        const char* key;
        const char* read;
        BOOL quoted;
    };
    const Case cases[] = {
        {"old", "c", TRUE},     {"bare", "c", FALSE},   {"own", "\"c\"", TRUE},
        {"half", "\"c", FALSE}, {"missing", "", FALSE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readString("S", c.key), c.read) << c.key;
        EXPECT_EQ(GetPrivateProfileQuoted("S", c.key, "control.ini"), c.quoted) << c.key;
    }
    // Whatever cannot be looked up answers FALSE: a missing section, a null name, or a file name
    // that leads out of the folder.
    EXPECT_FALSE(GetPrivateProfileQuoted("Other", "old", "control.ini"));
    EXPECT_FALSE(GetPrivateProfileQuoted(nullptr, "old", "control.ini"));
    EXPECT_FALSE(GetPrivateProfileQuoted("S", nullptr, "control.ini"));
    EXPECT_FALSE(GetPrivateProfileQuoted("S", "old", "../control.ini"));

    // An edit not yet written out is answered as it will stand in the file.
    ASSERT_TRUE(WritePrivateProfileString("S", "bare", "\"d\"", "control.ini"));
    // The new value has quotes of its own and will be written as `""d""`, so it already counts as
    // quoted. Below, the bare d replaces a quoted c and takes its quotes away.
    EXPECT_TRUE(GetPrivateProfileQuoted("S", "bare", "control.ini"));
    ASSERT_TRUE(WritePrivateProfileString("S", "old", "d", "control.ini"));
    EXPECT_FALSE(GetPrivateProfileQuoted("S", "old", "control.ini"));
}

TEST_F(ProfileApiTest, NullKeyListsTheKeysAndNullSectionTheSections) {
    WriteText(ini(), "[S]\na=1\nBb=2\nA=3\nccc=4\n[T]\n[s]\nz=1\n");
    char buffer[32];
    // Filling the buffer with a letter shows exactly where the call stopped writing.
    std::memset(buffer, 'u', sizeof buffer);
    // Each key counts with its zero: 2 for a, 3 for Bb and 4 for ccc make 9. The extra zero that
    // ends the list is not counted, and A is not listed because it folds to a. The comparison
    // covers 11 bytes: the 9, the last zero and one untouched u.
    EXPECT_EQ(GetPrivateProfileString("s", nullptr, "x", buffer, sizeof buffer, "control.ini"), 9);
    EXPECT_EQ(std::string(buffer, 11), std::string("a\0Bb\0ccc\0\0u", 11));

    // Cut short, the list still ends in two zeros.
    std::memset(buffer, 'u', sizeof buffer);
    // With a size of 6, two bytes are kept for the closing zeros, so 4 characters fit: a, its zero
    // and Bb. The count is then the size less 2, by which a caller can recognise a list that was
    // cut.
    EXPECT_EQ(GetPrivateProfileString("S", nullptr, "", buffer, 6, "control.ini"), 4);
    EXPECT_EQ(std::string(buffer, 7), std::string("a\0Bb\0\0u", 7));

    std::memset(buffer, 'u', sizeof buffer);
    EXPECT_EQ(GetPrivateProfileString(nullptr, nullptr, "", buffer, sizeof buffer, "control.ini"),
              4);
    EXPECT_EQ(std::string(buffer, 5), std::string("S\0T\0\0", 5));

    std::memset(buffer, 'u', sizeof buffer);
    // A list request does not use the fallback: a missing section gives an empty list with a count
    // of 0, not the x.
    EXPECT_EQ(
        GetPrivateProfileString("Missing", nullptr, "x", buffer, sizeof buffer, "control.ini"), 0);
    EXPECT_EQ(std::string(buffer, 2), std::string("\0\0", 2));
}

TEST_F(ProfileApiTest, NullValueRemovesTheKeyAndNullKeyTheSection) {
    WriteText(ini(), "[Screen Saver.Glimra]\nSAVED_0=a\nSAVED_1=b\n\n[ScreenSaver]\nPassword=P\n");
    ASSERT_TRUE(
        WritePrivateProfileString("Screen Saver.Glimra", "SAVED_1", nullptr, "control.ini"));
    ASSERT_TRUE(flush());
    EXPECT_EQ(ReadText(ini()), "[Screen Saver.Glimra]\nSAVED_0=a\n\n[ScreenSaver]\nPassword=P\n");
    // Removing a key that does not exist succeeds, since the result asked for is already there.
    ASSERT_TRUE(
        WritePrivateProfileString("Screen Saver.Glimra", "SAVED_7", nullptr, "control.ini"));
    ASSERT_TRUE(WritePrivateProfileString("ScreenSaver", nullptr, nullptr, "control.ini"));
    // The removal is not yet on disk, but a read must already see it. After the flush the same
    // read goes against the changed file.
    EXPECT_EQ(readString("ScreenSaver", "Password", "gone"), "gone");
    ASSERT_TRUE(flush());
    // The removed section was the last one, so the blank line that separated it goes too.
    EXPECT_EQ(ReadText(ini()), "[Screen Saver.Glimra]\nSAVED_0=a\n");
    EXPECT_EQ(readString("ScreenSaver", "Password", "gone"), "gone");

    // Flushing with nothing pending succeeds; a null section alone is no flush.
    EXPECT_TRUE(flush());
    EXPECT_FALSE(WritePrivateProfileString(nullptr, "k", "v", "control.ini"));
    EXPECT_FALSE(WritePrivateProfileString(nullptr, nullptr, "v", "control.ini"));
}

// There is nothing to remove, so the calls succeed, and the flush must not create an empty file on
// their account.
TEST_F(ProfileApiTest, RemovingFromAMissingFileMakesNoFile) {
    ASSERT_TRUE(WritePrivateProfileString("S", "k", nullptr, "control.ini"));
    ASSERT_TRUE(WritePrivateProfileString("S", nullptr, nullptr, "control.ini"));
    ASSERT_TRUE(flush());
    EXPECT_FALSE(fs::exists(ini()));
}

TEST_F(ProfileApiTest, RefusedWritesLeaveTheFileAsItWas) {
    const std::string before = "[S]\nk=1\n";
    WriteText(ini(), before);
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "two\nlines", "control.ini"));
    EXPECT_FALSE(WritePrivateProfileString("S", "a=b", "v", "control.ini"));
    EXPECT_FALSE(WritePrivateProfileString("S]", "k", "v", "control.ini"));
    EXPECT_EQ(readString("S", "k"), "1");
    // The refusals came at the calls themselves and recorded nothing, so this flush succeeds and
    // the text stays the same.
    ASSERT_TRUE(flush());
    EXPECT_EQ(ReadText(ini()), before);
}

TEST_F(ProfileApiTest, AFailedWriteShowsTheFileAndTheReasonAndRetryTriesAgain) {
    const std::string before = "[S]\nk=1\n";
    WriteText(ini(), before);
    // Replacing a file by renaming needs write permission on its folder only, so the read-only
    // mode has to be honoured as a matter of its own for this write to fail.
    fs::permissions(ini(), fs::perms::owner_read, fs::perm_options::replace);
    DialogProbes probes(test);
    BoxSeen first, second;
    // AnswerBox sends its key 10 ticks after it looks: the first box is answered at 110 and, as
    // the file is still read-only, a second one is open at 200. The mode changes then, before the
    // key at 210, so that Retry succeeds.
    AnswerBox(test, probes, 100, first, "Return");
    // Made writable while the second box is open: its Retry succeeds.
    AnswerBox(test, probes, 200, second, "Return", [&] {
        EXPECT_EQ(ReadText(ini()), before);
        fs::permissions(ini(), fs::perms(0600), fs::perm_options::replace);
    });
    ASSERT_TRUE(WritePrivateProfileString("S", "k", "2", "control.ini"));
    // Waiting on a box would move the virtual clock, so a clock still at 0 shows that recording
    // the edit opened none.
    EXPECT_EQ(test.now(), 0u) << "the write itself asked";
    EXPECT_TRUE(flush());
    EXPECT_EQ(first.shown + second.shown, 2);
    EXPECT_EQ(first.caption, "Write Error");
    EXPECT_EQ(first.text, "Cannot write to " + ini().string() + ".\n\nPermission denied.");
    EXPECT_EQ(ReadText(ini()), "[S]\nk=2\n");
    EXPECT_EQ(ModeOf(ini()), 0600u);
    EXPECT_FALSE(test.platform().kernel().notSaved());
}

// Covers three reasons for a failed write, each with its own arrangement and its own check that
// what stood there before is still there after Cancel.
TEST(ProfileWriteErrorTest, CancelFailsTheWriteMarksTheRunNotSavedAndLosesNothing) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> arrange;  // makes the write fail
        std::function<void(const fs::path&)> check;    // nothing was lost
    };
    const std::string before = "[S]\nsecret=1\n";
    const Case cases[] = {
        {"a read-only file",
         [&](const fs::path& dir) {
             WriteText(dir / "control.ini", before);
             fs::permissions(dir / "control.ini", fs::perms(0444), fs::perm_options::replace);
         },
         [&](const fs::path& dir) {
             EXPECT_EQ(ReadText(dir / "control.ini"), before);
             EXPECT_EQ(ModeOf(dir / "control.ini"), 0444u);
         }},
        {"a folder in place of the file",
         [](const fs::path& dir) { fs::create_directory(dir / "control.ini"); },
         [](const fs::path& dir) { EXPECT_TRUE(fs::is_directory(dir / "control.ini")); }},
        {"a file in place of the folder",
         [](const fs::path& dir) {
             fs::remove_all(dir);
             WriteText(dir, "not a folder");
         },
         [](const fs::path& dir) {
             // After the check, the obstacle is replaced by a real folder again.
             EXPECT_EQ(ReadText(dir), "not a folder");
             fs::remove(dir);
             fs::create_directory(dir);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own platform, so neither pending edits nor the not-saved mark carry
        // over from the case before.
        TestPlatform test;
        c.arrange(test.configDir());
        DialogProbes probes(test);
        BoxSeen seen;
        AnswerBox(test, probes, 100, seen, "Escape");
        // This succeeds although the file cannot be written, because it only records the edit; the
        // failure comes at the flush.
        ASSERT_TRUE(WritePrivateProfileString("S", "k", "v", "control.ini"));
        EXPECT_EQ(GetPrivateProfileInt("S", "k", 0, "control.ini"), 0)
            << "unreadable or not yet made";
        EXPECT_FALSE(WritePrivateProfileString(nullptr, nullptr, nullptr, "control.ini"));
        EXPECT_EQ(seen.shown, 1);
        EXPECT_EQ(seen.caption, "Write Error");
        EXPECT_TRUE(test.platform().kernel().notSaved());
        c.check(test.configDir());
        // Cancel dropped the edit: nothing is left to write, and the end of the run asks nothing.
        EXPECT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, "control.ini"));
        EXPECT_EQ(seen.shown, 1);
    }
}

TEST_F(ProfileApiTest, OneCancelDropsEveryPendingEditAndAnswersForAFlushRightAfter) {
    WriteText(ini(), "[S]\nk=1\n");
    fs::permissions(ini(), fs::perms(0444), fs::perm_options::replace);
    DialogProbes probes(test);
    BoxSeen seen;
    AnswerBox(test, probes, 100, seen, "Escape");
    // Three edits wait for the same file, yet one flush asks once, and one Cancel has to drop them
    // all together.
    for (const char* key : {"a", "b", "c"})
        ASSERT_TRUE(WritePrivateProfileString("S", key, "1", "control.ini"));
    EXPECT_FALSE(flush());
    EXPECT_EQ(seen.shown, 1);
    EXPECT_EQ(readString("S", "a", "dropped"), "dropped");
    std::uint32_t cancelled = test.now();
    // The module's next edits of the same moment, flushed at its end: no box waits again.
    ASSERT_TRUE(WritePrivateProfileString("S", "d", "1", "control.ini"));
    // The clock has not moved since the Cancel, so the same answer is taken for this flush as
    // well: it fails at once and its edit is not saved.
    EXPECT_FALSE(flush());
    EXPECT_EQ(test.now(), cancelled);
    EXPECT_EQ(seen.shown, 1);

    // A later action asks again.
    AdvanceVirtualTick(1000);
    BoxSeen later;
    // The clock has moved on by 1000, so the earlier Cancel no longer answers. The probe is set
    // relative to the present time because the clock is already past the first box.
    AnswerBox(test, probes, test.now() + 100, later, "Escape");
    ASSERT_TRUE(WritePrivateProfileString("S", "e", "1", "control.ini"));
    EXPECT_FALSE(flush());
    EXPECT_EQ(later.shown, 1);
    EXPECT_EQ(ReadText(ini()), "[S]\nk=1\n");
}

// Refusing a name or value is an answer to the caller, not a failed save: it must neither open the
// box nor mark the run as not saved.
TEST_F(ProfileApiTest, ARefusedWriteShowsNoBoxAndIsNoFailureToSave) {
    WriteText(ini(), "[S]\nk=1\n");
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "a\nb", "control.ini"));
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", "../x.ini"));
    EXPECT_FALSE(test.platform().kernel().notSaved());
    EXPECT_EQ(test.now(), 0u) << "a box waited for an answer";
}

TEST_F(ProfileApiTest, ADanglingLinkGetsItsTargetMade) {
    fs::create_directory(test.configDir() / "shared");
    fs::create_symlink("shared/real.ini", ini());
    // The link exists but its target does not, so a read treats the file as missing and gives the
    // fallback.
    EXPECT_EQ(readString("S", "k", "none"), "none");
    ASSERT_TRUE(WritePrivateProfileString("S", "k", "1", "control.ini"));
    ASSERT_TRUE(flush());
    EXPECT_TRUE(fs::is_symlink(ini()));
    EXPECT_EQ(ReadText(test.configDir() / "shared/real.ini"), "[S]\nk=1\n");
    // The target gets the private mode of a newly made file, even though it was reached through a
    // link.
    EXPECT_EQ(ModeOf(test.configDir() / "shared/real.ini"), 0600u);
    EXPECT_EQ(readString("S", "k"), "1");
}

TEST_F(ProfileApiTest, TheNextWriteRemovesTemporaryFilesThatAKilledWriterLeft) {
    WriteText(ini(), "[S]\nk=1\n");
    // The leftovers are named by a dot, the file name, another dot and six letters or digits. They
    // can hold a copy of the settings, here with a password, so they must not stay. Below, toolong
    // has seven characters and ab-123 a hyphen, so neither fits.
    for (const char* name : {".control.ini.a1B2c3", ".control.ini.ZZZZZZ"})
        WriteText(test.configDir() / name, "[ScreenSaver]\nPassword=X\n");
    // Not of the pattern, or of another file: left alone.
    for (const char* name :
         {".control.ini.toolong", ".control.ini.ab-123", ".other.ini.a1B2c3", "notes"})
        WriteText(test.configDir() / name, "mine");
    ASSERT_TRUE(WritePrivateProfileString("S", "k", "2", "control.ini"));
    ASSERT_TRUE(flush());
    EXPECT_EQ(Entries(test.configDir()),
              (std::set<std::string>{"control.ini", "control.ini.lock", ".control.ini.toolong",
                                     ".control.ini.ab-123", ".other.ini.a1B2c3", "notes"}));
}

TEST_F(ProfileApiTest, EachCallSeesTheFileAsItIsNow) {
    // Edits by another hand between calls, each of the same size, made at once: the
    // file's times may not move between them.
    for (const char* text : {"[S]\nk=1\n", "[S]\nk=2\n", "[S]\nk=3\n"}) {
        WriteText(ini(), text);
        // Index 6 is the digit: 4 bytes for the header line, then k and `=`. The three texts have
        // the same length, so only reading the content again reveals the change.
        EXPECT_EQ(readString("S", "k"), std::string(1, text[6]));
    }
    // In place, keeping the inode.
    std::fstream(ini(), std::ios::in | std::ios::out | std::ios::binary).seekp(6) << '4';
    EXPECT_EQ(readString("S", "k"), "4");
    ASSERT_TRUE(WritePrivateProfileString("S", "j", "5", "control.ini"));
    ASSERT_TRUE(flush());
    // The new key is added to the text now in the file, with k=4, and not to an earlier reading,
    // which would bring back an old value.
    EXPECT_EQ(ReadText(ini()), "[S]\nk=4\nj=5\n");
    fs::remove(ini());
    EXPECT_EQ(readString("S", "k", "gone"), "gone");
}

// Every flush reads the file, applies its edits and replaces the whole file. Without a lock across
// these steps, two processes could start from the same text and the later one would erase the key
// of the other.
TEST_F(ProfileApiTest, ProcessesWritingAtOnceLoseNoUpdate) {
    constexpr int kProcesses = 4;
    constexpr int kKeys = 25;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child leaves through _exit, so it runs neither the destructors of the fixture it
        // inherited nor the rest of the tests.
        if (child == 0) {
            bool ok = true;
            for (int k = 0; k < kKeys; ++k) {
                char key[32];
                wsprintf(key, "P%dK%d", p, k);
                // Each written out at once, so that the processes contend for every write.
                ok = WritePrivateProfileString("S", key, "1", "control.ini") && ok;
                // The call stands before `&& ok`, so it is made even after an earlier failure,
                // while one failure is enough to make the child's exit code 1.
                ok = WritePrivateProfileString(nullptr, nullptr, nullptr, "control.ini") && ok;
            }
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        // All children must have ended before the keys are counted, or a slow writer would look
        // like a lost update.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (int p = 0; p < kProcesses; ++p)
        for (int k = 0; k < kKeys; ++k) {
            char key[32];
            wsprintf(key, "P%dK%d", p, k);
            // Four processes with 25 keys each must leave 100 keys, with none missing.
            EXPECT_EQ(GetPrivateProfileInt("S", key, 0, "control.ini"), 1) << key;
        }
    EXPECT_EQ(Entries(test.configDir()),
              (std::set<std::string>{"control.ini", "control.ini.lock"}));
}

// The number is read after blanks and an optional sign, stops at the first other character and is
// kept to 16 bits: 70000 - 65536 is 4464, and -1 becomes 65535. The fallback serves only a missing
// key and is reduced the same way; a key whose text holds no number gives 0, so abc with fallback
// 5 is 0.
TEST(ProfileIntTest, ReadsBlanksSignAndDigitsModulo65536) {
    struct Case {
        const char* stored;  // null: no such key
        int fallback;
        UINT expected;
    };
    // clang-format off
    const Case cases[] = {
        {"50", 0, 50},       {"  42", 0, 42},      {"\" \t8\"", 0, 8},  {"+7", 0, 7},
        {"-1", 0, 65535},    {"-32768", 0, 32768}, {"65535", 0, 65535}, {"65536", 0, 0},
        {"70000", 0, 4464},  {"12abc", 0, 12},     {"3 4", 0, 3},       {"abc", 5, 0},
        {"", 5, 0},          {"-", 5, 0},          {"- 5", 5, 0},       {"0x1F", 5, 0},
        {"\"19\"", 5, 19},   {"007", 5, 7},        {"99999999999", 0, 59391},
        {nullptr, 30, 30},   {nullptr, -1, 65535}, {nullptr, 70000, 4464},
    };
    // clang-format on
    TestPlatform test;
    for (const auto& c : cases) {
        const char* key = "Value";
        if (c.stored != nullptr) {
            WriteText(test.configDir() / "control.ini",
                      std::string("[S]\nValue=") + c.stored + "\n");
        } else {
            // Without the file the key is missing for certain, so nothing written by the case
            // before can answer.
            fs::remove(test.configDir() / "control.ini");
        }
        EXPECT_EQ(GetPrivateProfileInt("S", key, c.fallback, "control.ini"), c.expected)
            << (c.stored ? c.stored : "(missing)") << " default " << c.fallback;
    }
}

}  // namespace
}  // namespace glimra::testing
