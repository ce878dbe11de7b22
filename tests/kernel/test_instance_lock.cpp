// The instance lock, held by one process and seen by another.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "kernel/instance_lock.h"
#include "run_binary.h"
#include "test_platform.h"
#include "text_file.h"

namespace glimra {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// A second process of this program that takes the lock (or, told not to, only waits) and
// holds it until told to go, or is killed.
class Holder {
public:
    explicit Holder(const fs::path& folder, bool takesLock = true) {
        int ready[2], release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            std::optional<InstanceLock> lock;
            if (takesLock) lock.emplace(InstanceLock::acquire(folder));
            char answer = !lock ? 'W' : lock->held() ? 'H' : lock->heldElsewhere() ? 'E' : '?';
            if (::write(ready[1], &answer, 1) != 1) ::_exit(2);
            char go;
            ssize_t n = ::read(release[0], &go, 1);
            ::_exit(n < 0 ? 2 : 0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        if (::read(ready[0], &answer_, 1) != 1) answer_ = '!';
        ::close(ready[0]);
        release_ = release[1];
    }
    ~Holder() {
        if (release_ >= 0) finish();
    }
    char answer() const { return answer_; }
    pid_t pid() const { return pid_; }
    // Ends the holder normally; its exit code.
    int finish() {
        ::close(std::exchange(release_, -1));
        return wait();
    }
    // Ends the holder as a crash would, without any clean-up of its own.
    void kill() {
        ::kill(pid_, SIGKILL);
        wait();
        ::close(std::exchange(release_, -1));
    }

private:
    int wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        // -1 stands for a child ended by a signal.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    pid_t pid_ = -1;
    int release_ = -1;
    char answer_ = 0;
};

TEST(InstanceLockTest, TheFirstProcessHoldsItAndMakesTheFolder) {
    TempDir temp;
    fs::path folder = temp.path() / "missing" / "glimra";
    InstanceLock lock = InstanceLock::acquire(folder);
    EXPECT_TRUE(lock.held());
    EXPECT_FALSE(lock.heldElsewhere());
    EXPECT_TRUE(fs::exists(folder / InstanceLock::kFileName));
}

TEST(InstanceLockTest, ASecondProcessSeesItHeldElsewhereUntilTheHolderEnds) {
    TempDir temp;
    {
        Holder holder(temp.path());
        ASSERT_EQ(holder.answer(), 'H');
        InstanceLock second = InstanceLock::acquire(temp.path());
        EXPECT_TRUE(second.heldElsewhere());
        EXPECT_FALSE(second.held());
        EXPECT_EQ(holder.finish(), 0);
    }
    InstanceLock after = InstanceLock::acquire(temp.path());
    EXPECT_TRUE(after.held());
    EXPECT_FALSE(after.heldElsewhere());
}

TEST(InstanceLockTest, AnotherProcessSeesOursHeldAndThenFree) {
    TempDir temp;
    {
        // Declared before `other`, so it is destroyed after it: `other` ends first, then the
        // destructor of `ours` frees the lock for `later`.
        InstanceLock ours = InstanceLock::acquire(temp.path());
        ASSERT_TRUE(ours.held());
        Holder other(temp.path());
        EXPECT_EQ(other.answer(), 'E');
    }
    Holder later(temp.path());
    EXPECT_EQ(later.answer(), 'H');
}

TEST(InstanceLockTest, AHolderThatCrashesLeavesNoStaleLock) {
    TempDir temp;
    Holder holder(temp.path());
    ASSERT_EQ(holder.answer(), 'H');
    holder.kill();
    EXPECT_TRUE(InstanceLock::acquire(temp.path()).held());
}

TEST(InstanceLockTest, SeparateFoldersAreSeparateSystems) {
    TempDir one, two;
    Holder holder(one.path());
    ASSERT_EQ(holder.answer(), 'H');
    EXPECT_TRUE(InstanceLock::acquire(two.path()).held());
}

TEST(InstanceLockTest, AFolderThatCannotBeMadeHoldsNothingAndBlocksNobody) {
    TempDir temp;
    fs::path taken = temp.path() / "file";
    std::ofstream(taken) << "not a folder";
    // A regular file has the folder's name. The result is a third state, neither held nor held
    // elsewhere, told apart by error().
    InstanceLock lock = InstanceLock::acquire(taken);
    EXPECT_FALSE(lock.held());
    EXPECT_FALSE(lock.heldElsewhere());
    EXPECT_TRUE(static_cast<bool>(lock.error()));
}

// A second setup asks the holder to come to the front, and must reach nobody else: the
// file's text is trusted only when it names a running process of this program that has
// the lock file open.
TEST(InstanceLockTest, TheHolderIsKnownOnlyWhenTheFileNamesARunningHolderOfThisProgram) {
    TempDir temp;
    const fs::path file = temp.path() / InstanceLock::kFileName;
    // Gone, and reaped: its id names nobody now.
    pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    testing::ChildProcess otherProgram("/bin/sleep", {"30"});
    Holder sameProgramWithoutTheLock(temp.path(), false);
    ASSERT_EQ(sameProgramWithoutTheLock.answer(), 'W');
    // The last child, so that no other keeps its pipe open and it ends when told to.
    Holder holder(temp.path());
    ASSERT_EQ(holder.answer(), 'H');
    const std::string holderId = std::to_string(holder.pid());
    EXPECT_EQ(testing::ReadText(file), holderId + "\n") << "the holder names itself";

    struct Case {
        const char* why;
        std::string text;
        std::optional<pid_t> holder;
    };
    const Case cases[] = {
        {"as the holder wrote it", holderId + "\n", holder.pid()},
        {"without the line end", holderId, holder.pid()},
        {"empty: the holder has not written yet", "", std::nullopt},
        {"not a number", "glimra\n", std::nullopt},
        {"a number and more", holderId + "x\n", std::nullopt},
        {"two lines", holderId + "\n" + holderId + "\n", std::nullopt},
        {"a blank before it", " " + holderId, std::nullopt},
        {"negative: kill() would reach a process group", "-" + holderId, std::nullopt},
        {"zero: kill() would reach our own group", "0\n", std::nullopt},
        {"too large for a process id", "99999999999999999999\n", std::nullopt},
        {"a process that has gone", std::to_string(gone) + "\n", std::nullopt},
        {"another program", std::to_string(otherProgram.pid()) + "\n", std::nullopt},
        {"this program without the lock file open",
         std::to_string(sameProgramWithoutTheLock.pid()) + "\n", std::nullopt},
    };
    for (const Case& c : cases) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
        InstanceLock second = InstanceLock::acquire(temp.path());
        ASSERT_TRUE(second.heldElsewhere()) << c.why << ": the text is no part of the lock";
        EXPECT_EQ(second.holder(), c.holder) << c.why;
    }

    // The lock is ours: nobody else holds it, whatever the file says.
    EXPECT_EQ(holder.finish(), 0);
    std::ofstream(file, std::ios::trunc) << holderId << '\n';
    InstanceLock ours = InstanceLock::acquire(temp.path());
    ASSERT_TRUE(ours.held());
    EXPECT_EQ(ours.holder(), std::nullopt);
    EXPECT_EQ(testing::ReadText(file), std::to_string(::getpid()) + "\n");
}

}  // namespace
}  // namespace glimra
