// The store under the service: files that exist but cannot be read are told apart from
// missing ones, and are never replaced.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "kernel/profile_store.h"
#include "test_platform.h"
#include "text_file.h"

namespace glimra {
namespace {

namespace fs = std::filesystem;

// Each test sets up files and permissions in a temporary folder, opens a ProfileStore on it, and
// checks three things: what readProblem reports, how update fails, and what is left on disk. The
// permission tests run the store through AsAnOrdinaryUser, because the superuser passes permission
// checks that would stop others. Permissions are set before that call, and the parent inspects the
// file after the child has ended. Missing files, missing folders and links to nowhere must count
// as no problem.
constexpr uid_t kNobody = 65534;

using testing::ReadText;
using testing::WriteText;

// Runs `body` in a child process that cannot read what its owner forbids: as the
// superuser, the child becomes nobody and the folder is given to nobody first. The
// child's exit code is 0 when every check of `body` held.
int AsAnOrdinaryUser(const fs::path& folder, const std::function<bool()>& body) {
    bool superuser = ::geteuid() == 0;
    if (superuser) {
        // The iterator does not yield the folder itself, so that gets its own chown below. lchown
        // changes a link rather than its target, so a dangling or looping link does not fail here.
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (::lchown(entry.path().c_str(), kNobody, kNobody) != 0) return 90;
        if (::chown(folder.c_str(), kNobody, kNobody) != 0) return 91;
    }
    pid_t child = ::fork();
    if (child == 0) {
        // The group must go first: once setuid has given up the superuser's rights, setgid would
        // be refused. _exit ends the child without running destructors or exit handlers on its
        // copy of the parent's state.
        if (superuser && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(92);
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Codes stay distinct by cause: 1 is a failed check, 90 to 92 a failed setup, and 128 or more
    // a signal, so an abort (signal 6) gives 134.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(ProfileStoreTest, AFileThatExistsButCannotBeReadIsAProblemAndIsNotReplaced) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> arrange;
        std::errc problem;
    };
    const Case cases[] = {
        {"a folder in place of the file",
         [](const fs::path& dir) { fs::create_directory(dir / "control.ini"); },
         std::errc::is_a_directory},
        {"a loop of links",
         [](const fs::path& dir) {
             fs::create_symlink("other.ini", dir / "control.ini");
             fs::create_symlink("control.ini", dir / "other.ini");
         },
         std::errc::too_many_symbolic_link_levels},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TempDir dir;
        c.arrange(dir.path());
        ProfileStore store(dir.path());
        EXPECT_EQ(store.readProblem("control.ini"), std::make_error_code(c.problem));
        auto failure =
            store.update("control.ini", [](IniDocument& d) { return d.setValue("S", "k", "v"); });
        // An assertion that ends the test, because the next line dereferences the failure.
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->kind, ProfileWriteFailure::Kind::Host);
        std::error_code ignored;
        // A store that wrote a new file and renamed it over the name would leave a regular file
        // here. The overload with an error code is needed because the loop of links makes the
        // status query fail, and the other overload would throw.
        EXPECT_FALSE(fs::is_regular_file(dir.path() / "control.ini", ignored));
    }
}

TEST(ProfileStoreTest, AFileWithoutReadPermissionIsAProblemAndIsNotReplaced) {
    testing::TempDir dir;
    const std::string before = "[Screen Saver.Glimra]\nPWProtected=1\n";
    WriteText(dir.path() / "control.ini", before);
    // Leaves mode 0200: the owner may write the file but not read it, so only reading can be
    // refused.
    fs::permissions(dir.path() / "control.ini", fs::perms::owner_write, fs::perm_options::replace);
    fs::path folder = dir.path();
    // A failed EXPECT in the child would be recorded only in the child's memory, so the checks are
    // gathered into one bool that travels back as the exit code.
    int result = AsAnOrdinaryUser(folder, [&] {
        ProfileStore store(folder);
        bool ok = store.readProblem("control.ini") == std::errc::permission_denied;
        // An unreadable file still yields a document, but one without the key that is really on
        // disk; only readProblem tells this apart from a file lacking the key.
        ok = ok && !store.read("control.ini")->value("Screen Saver.Glimra", "PWProtected");
        auto failure =
            store.update("control.ini", [](IniDocument& d) { return d.setValue("S", "k", "v"); });
        return ok && failure && failure->kind == ProfileWriteFailure::Kind::Host;
    });
    EXPECT_EQ(result, 0);
    // The parent may itself be an ordinary user and needs the read bit back before it can compare
    // the text.
    fs::permissions(dir.path() / "control.ini", fs::perms::owner_read, fs::perm_options::add);
    EXPECT_EQ(ReadText(dir.path() / "control.ini"), before);
}

TEST(ProfileStoreTest, AFolderThatCannotBeWrittenFailsTheWriteAndKeepsTheFile) {
    testing::TempDir dir;
    const std::string before = "[S]\nk=1\n";
    WriteText(dir.path() / "control.ini", before);
    // Mode 0500 allows listing and opening but no new entries. control.ini itself stays writable,
    // so the failure comes from the folder.
    fs::permissions(dir.path(), fs::perms(0500), fs::perm_options::replace);
    fs::path folder = dir.path();
    int result = AsAnOrdinaryUser(folder, [&] {
        ProfileStore store(folder);
        auto failure =
            store.update("control.ini", [](IniDocument& d) { return d.setValue("S", "k", "2"); });
        // The failure names the lock file beside control.ini, the entry the store could not
        // create, rather than the file the caller asked for.
        return failure && failure->kind == ProfileWriteFailure::Kind::Host &&
               failure->file == folder / "control.ini.lock";
    });
    // Without write permission on the folder an ordinary user could not delete its entries later.
    fs::permissions(dir.path(), fs::perms(0700), fs::perm_options::replace);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadText(dir.path() / "control.ini"), before);
}

TEST(ProfileStoreTest, AMissingFileOrFolderIsNoProblem) {
    testing::TempDir dir;
    EXPECT_FALSE(ProfileStore(dir.path()).readProblem("control.ini"));
    EXPECT_FALSE(ProfileStore(dir.path() / "missing").readProblem("control.ini"));
    // Opening a link to nowhere fails as for a missing file, unlike the loop of links above, which
    // is a problem.
    fs::create_symlink("nowhere.ini", dir.path() / "control.ini");
    EXPECT_FALSE(ProfileStore(dir.path()).readProblem("control.ini"));
}

}  // namespace
}  // namespace glimra
