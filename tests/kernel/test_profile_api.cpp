// The initialisation-file service on real files in the config folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <cstring>
#include <string>
#include <vector>

#include "test_platform.h"
#include "win31.h"

namespace glimra {
namespace {

namespace fs = std::filesystem;
using testing::TestPlatform;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

unsigned ModeOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

std::set<std::string> Entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

class ProfileApiTest : public ::testing::Test {
protected:
    fs::path ini() const { return test.configDir() / "control.ini"; }
    std::string readString(const char* section, const char* key, const char* fallback = "",
                           int size = 256) {
        char buffer[256];
        int count = GetPrivateProfileString(section, key, fallback, buffer, size, "control.ini");
        EXPECT_EQ(count, static_cast<int>(std::string(buffer).size()));
        return buffer;
    }

    TestPlatform test;
};

TEST_F(ProfileApiTest, MissingFolderReadsEmptyAndFirstWriteMakesFolderAndPrivateFile) {
    fs::remove_all(test.configDir());
    EXPECT_EQ(readString("Screen Saver.Glimra", "Speed", "none"), "none");
    EXPECT_EQ(GetPrivateProfileInt("Screen Saver.Glimra", "Speed", 30, "control.ini"), 30);
    EXPECT_FALSE(fs::exists(test.configDir()));

    ASSERT_TRUE(WritePrivateProfileString("Screen Saver.Glimra", "Speed", "12", "control.ini"));
    EXPECT_EQ(ModeOf(test.configDir()), 0700u);
    EXPECT_EQ(ModeOf(ini()), 0600u);
    EXPECT_EQ(ReadText(ini()), "[Screen Saver.Glimra]\nSpeed=12\n");
    EXPECT_EQ(GetPrivateProfileInt("screen saver.glimra", "SPEED", 30, "control.ini"), 12);
}

TEST_F(ProfileApiTest, WriteKeepsTheFileModeAndEveryOtherByte) {
    const std::string before = "; mine\r\n[Desktop]\r\nPattern=(None)\r\n\r\n"
                               "[Screen Saver.Glimra]\r\nSpeed=30\r\n";
    WriteText(ini(), before);
    fs::permissions(ini(), fs::perms(0644), fs::perm_options::replace);

    ASSERT_TRUE(WritePrivateProfileString("Screen Saver.Glimra", "Speed", "31", "control.ini"));
    ASSERT_TRUE(WritePrivateProfileString("Screen Saver.Glimra", "Effect", "2", "control.ini"));
    ASSERT_TRUE(WritePrivateProfileString("ScreenSaver", "Password", "X5", "control.ini"));
    EXPECT_EQ(ModeOf(ini()), 0644u);
    EXPECT_EQ(ReadText(ini()), "; mine\r\n[Desktop]\r\nPattern=(None)\r\n\r\n"
                               "[Screen Saver.Glimra]\r\nSpeed=31\r\nEffect=2\r\n\r\n"
                               "[ScreenSaver]\r\nPassword=X5\r\n");
}

TEST_F(ProfileApiTest, ReplacesTheFileWholeAndLeavesNoTemporaryFile) {
    WriteText(ini(), "[S]\nk=old\n");
    // A reader that has the old file open keeps reading the old file, whole.
    int reader = ::open(ini().c_str(), O_RDONLY);
    ASSERT_GE(reader, 0);

    ASSERT_TRUE(WritePrivateProfileString("S", "k", "new", "control.ini"));
    char buffer[64] = {};
    ASSERT_EQ(::read(reader, buffer, sizeof buffer - 1), 10);
    ::close(reader);
    EXPECT_STREQ(buffer, "[S]\nk=old\n");
    EXPECT_EQ(ReadText(ini()), "[S]\nk=new\n");
    EXPECT_EQ(Entries(test.configDir()), (std::set<std::string>{"control.ini", "control.ini.lock"}));
}

TEST_F(ProfileApiTest, WritesThroughASymbolicLink) {
    WriteText(test.configDir() / "real.ini", "[S]\nk=1\n");
    fs::create_symlink("real.ini", ini());
    ASSERT_TRUE(WritePrivateProfileString("S", "k", "2", "control.ini"));
    EXPECT_TRUE(fs::is_symlink(ini()));
    EXPECT_EQ(ReadText(test.configDir() / "real.ini"), "[S]\nk=2\n");
}

TEST_F(ProfileApiTest, FileNamesCannotLeaveTheConfigFolder) {
    // A file beside the config folder, where `../` would lead.
    std::string folderName = test.configDir().filename().string();
    fs::path outside = test.configDir().parent_path() / (folderName + "-outside.ini");
    WriteText(outside, "[S]\nk=found\n");
    struct Remove {
        fs::path path;
        ~Remove() { fs::remove(path); }
    } cleanup{outside};
    fs::create_directory(test.configDir() / "sub");

    const std::string escaping = "../" + folderName + "-outside.ini";
    const std::string reentering = "../" + folderName + "/control.ini";
    for (const char* name : {escaping.c_str(), reentering.c_str(), "sub/x.ini", "..", ".", "",
                             "a\\b.ini", "/tmp/x.ini"}) {
        char buffer[32];
        EXPECT_EQ(GetPrivateProfileString("S", "k", "default", buffer, sizeof buffer, name), 7)
            << name;
        EXPECT_STREQ(buffer, "default");
        EXPECT_EQ(GetPrivateProfileInt("S", "k", 9, name), 9) << name;
        EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", name)) << name;
    }
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", nullptr));
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 9, nullptr), 9);
    EXPECT_EQ(ReadText(outside), "[S]\nk=found\n");
    EXPECT_EQ(Entries(test.configDir()), (std::set<std::string>{"sub"}));
    EXPECT_TRUE(fs::is_empty(test.configDir() / "sub"));
}

TEST_F(ProfileApiTest, StringReadsCopyAtMostBufferSizeLessOne) {
    WriteText(ini(), "[S]\nk=  \"  padded\"  \nlong=abcdefghij\n");
    EXPECT_EQ(readString("S", "k"), "  padded");
    EXPECT_EQ(readString("S", "long", "", 5), "abcd");
    EXPECT_EQ(readString("S", "long", "", 1), "");
    EXPECT_EQ(readString("S", "missing", "fallback", 5), "fall");
    EXPECT_EQ(readString("S", "missing", nullptr), "");
    EXPECT_EQ(readString("Other", "k", "x"), "x");

    char buffer[4] = {'u', 'u', 'u', 'u'};
    EXPECT_EQ(GetPrivateProfileString("S", "k", "", buffer, 0, "control.ini"), 0);
    EXPECT_EQ(buffer[0], 'u');
    EXPECT_EQ(GetPrivateProfileString("S", "k", "", nullptr, 4, "control.ini"), 0);
}

TEST_F(ProfileApiTest, NullKeyListsTheKeysAndNullSectionTheSections) {
    WriteText(ini(), "[S]\na=1\nBb=2\nA=3\nccc=4\n[T]\n[s]\nz=1\n");
    char buffer[32];
    std::memset(buffer, 'u', sizeof buffer);
    EXPECT_EQ(GetPrivateProfileString("s", nullptr, "x", buffer, sizeof buffer, "control.ini"), 9);
    EXPECT_EQ(std::string(buffer, 11), std::string("a\0Bb\0ccc\0\0u", 11));

    // Cut short, the list still ends in two zeros.
    std::memset(buffer, 'u', sizeof buffer);
    EXPECT_EQ(GetPrivateProfileString("S", nullptr, "", buffer, 6, "control.ini"), 4);
    EXPECT_EQ(std::string(buffer, 7), std::string("a\0Bb\0\0u", 7));

    std::memset(buffer, 'u', sizeof buffer);
    EXPECT_EQ(GetPrivateProfileString(nullptr, nullptr, "", buffer, sizeof buffer, "control.ini"), 4);
    EXPECT_EQ(std::string(buffer, 5), std::string("S\0T\0\0", 5));

    std::memset(buffer, 'u', sizeof buffer);
    EXPECT_EQ(GetPrivateProfileString("Missing", nullptr, "x", buffer, sizeof buffer, "control.ini"), 0);
    EXPECT_EQ(std::string(buffer, 2), std::string("\0\0", 2));
}

TEST_F(ProfileApiTest, NullValueRemovesTheKeyAndNullKeyTheSection) {
    WriteText(ini(), "[Screen Saver.Glimra]\nSAVED_0=a\nSAVED_1=b\n\n[ScreenSaver]\nPassword=P\n");
    ASSERT_TRUE(WritePrivateProfileString("Screen Saver.Glimra", "SAVED_1", nullptr, "control.ini"));
    EXPECT_EQ(ReadText(ini()), "[Screen Saver.Glimra]\nSAVED_0=a\n\n[ScreenSaver]\nPassword=P\n");
    ASSERT_TRUE(WritePrivateProfileString("Screen Saver.Glimra", "SAVED_7", nullptr, "control.ini"));
    ASSERT_TRUE(WritePrivateProfileString("ScreenSaver", nullptr, nullptr, "control.ini"));
    EXPECT_EQ(ReadText(ini()), "[Screen Saver.Glimra]\nSAVED_0=a\n");
    EXPECT_EQ(readString("ScreenSaver", "Password", "gone"), "gone");

    // Flushing a cache, which there is none of, succeeds; a null section alone does not.
    EXPECT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, "control.ini"));
    EXPECT_FALSE(WritePrivateProfileString(nullptr, "k", "v", "control.ini"));
}

TEST_F(ProfileApiTest, RemovingFromAMissingFileMakesNoFile) {
    ASSERT_TRUE(WritePrivateProfileString("S", "k", nullptr, "control.ini"));
    ASSERT_TRUE(WritePrivateProfileString("S", nullptr, nullptr, "control.ini"));
    EXPECT_FALSE(fs::exists(ini()));
}

TEST_F(ProfileApiTest, RefusedWritesLeaveTheFileAsItWas) {
    const std::string before = "[S]\nk=1\n";
    WriteText(ini(), before);
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "two\nlines", "control.ini"));
    EXPECT_FALSE(WritePrivateProfileString("S", "a=b", "v", "control.ini"));
    EXPECT_FALSE(WritePrivateProfileString("S]", "k", "v", "control.ini"));
    EXPECT_EQ(ReadText(ini()), before);
}

TEST_F(ProfileApiTest, HostFailuresFailTheWriteAndLoseNothing) {
    // The file's name is taken by a folder.
    fs::create_directory(test.configDir() / "folder.ini");
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", "folder.ini"));
    EXPECT_TRUE(fs::is_directory(test.configDir() / "folder.ini"));

    // The config folder's name is taken by a file.
    fs::remove_all(test.configDir());
    WriteText(test.configDir(), "not a folder");
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", "control.ini"));
    EXPECT_EQ(ReadText(test.configDir()), "not a folder");
    fs::remove(test.configDir());
    fs::create_directory(test.configDir());
}

TEST_F(ProfileApiTest, AFileThatCannotBeReadIsNotReplaced) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser reads every file";
    const std::string before = "[S]\nsecret=1\n";
    WriteText(ini(), before);
    fs::permissions(ini(), fs::perms::owner_write, fs::perm_options::replace);
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", "control.ini"));
    EXPECT_EQ(readString("S", "secret", "unreadable"), "unreadable");
    fs::permissions(ini(), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    EXPECT_EQ(ReadText(ini()), before);
}

TEST_F(ProfileApiTest, ProcessesWritingAtOnceLoseNoUpdate) {
    constexpr int kProcesses = 4;
    constexpr int kKeys = 25;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            bool ok = true;
            for (int k = 0; k < kKeys; ++k) {
                char key[32];
                wsprintf(key, "P%dK%d", p, k);
                ok = WritePrivateProfileString("S", key, "1", "control.ini") && ok;
            }
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (int p = 0; p < kProcesses; ++p)
        for (int k = 0; k < kKeys; ++k) {
            char key[32];
            wsprintf(key, "P%dK%d", p, k);
            EXPECT_EQ(GetPrivateProfileInt("S", key, 0, "control.ini"), 1) << key;
        }
    EXPECT_EQ(Entries(test.configDir()), (std::set<std::string>{"control.ini", "control.ini.lock"}));
}

TEST(ProfileIntTest, ReadsBlanksSignAndDigitsModulo65536) {
    struct Case {
        const char* stored;  // null: no such key
        int fallback;
        UINT expected;
    };
    const Case cases[] = {
        {"50", 0, 50},       {"  42", 0, 42},      {"\" \t8\"", 0, 8},  {"+7", 0, 7},
        {"-1", 0, 65535},    {"-32768", 0, 32768}, {"65535", 0, 65535}, {"65536", 0, 0},
        {"70000", 0, 4464},  {"12abc", 0, 12},     {"3 4", 0, 3},       {"abc", 5, 0},
        {"", 5, 0},          {"-", 5, 0},          {"- 5", 5, 0},       {"0x1F", 5, 0},
        {"\"19\"", 5, 19},   {"007", 5, 7},        {"99999999999", 0, 59391},
        {nullptr, 30, 30},   {nullptr, -1, 65535}, {nullptr, 70000, 4464},
    };
    TestPlatform test;
    for (const auto& c : cases) {
        const char* key = "Value";
        if (c.stored != nullptr) {
            WriteText(test.configDir() / "control.ini", std::string("[S]\nValue=") + c.stored + "\n");
        } else {
            fs::remove(test.configDir() / "control.ini");
        }
        EXPECT_EQ(GetPrivateProfileInt("S", key, c.fallback, "control.ini"), c.expected)
            << (c.stored ? c.stored : "(missing)") << " default " << c.fallback;
    }
}

}  // namespace
}  // namespace glimra
