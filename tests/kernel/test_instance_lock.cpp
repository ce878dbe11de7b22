// The instance lock, held by one process and seen by another.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "kernel/instance_lock.h"
#include "test_platform.h"

namespace glimra {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// A second process that takes the lock and holds it until told to go, or is killed.
class Holder {
public:
    // A one-byte handshake over two pipes. The child reports on `ready` once it has tried the
    // lock, and the constructor waits for that byte, so answer() is settled by the time a test can
    // ask.
    explicit Holder(const fs::path& folder) {
        int ready[2], release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            InstanceLock lock = InstanceLock::acquire(folder);
            char answer = lock.held() ? 'H' : lock.heldElsewhere() ? 'E' : '?';
            if (::write(ready[1], &answer, 1) != 1) ::_exit(2);
            char go;
            // Blocks until the parent closes its end, when read returns 0 and the child exits with
            // 0. That works only because the child closed its own copy of release[1]. _exit runs
            // no destructor, so the lock goes with the process.
            ssize_t n = ::read(release[0], &go, 1);
            ::_exit(n < 0 ? 2 : 0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        // The parent's copy of ready[1] is closed by now, so a child that dies early gives an end
        // of file and '!', not a hang.
        if (::read(ready[0], &answer_, 1) != 1) answer_ = '!';
        ::close(ready[0]);
        release_ = release[1];
    }
    // release_ is -1 after finish() or kill(), so the child is reaped once.
    ~Holder() {
        if (release_ >= 0) finish();
    }
    char answer() const { return answer_; }
    // Ends the holder normally; its exit code.
    int finish() {
        ::close(std::exchange(release_, -1));
        // Must follow the close: the child is waiting for it.
        return wait();
    }
    // Ends the holder as a crash would, without any clean-up of its own.
    void kill() {
        ::kill(pid_, SIGKILL);
        // Once this returns the process is gone, so a test can try the lock at once without a
        // race.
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

}  // namespace
}  // namespace glimra
