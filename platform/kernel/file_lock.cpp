/*
 * Ties an exclusive flock to an object's life. Construction ends with the descriptor kept, the
 * lock held elsewhere, or an error; a move hands the descriptor on, and whoever has it last closes
 * it.
 */
#include "kernel/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace glimra {

FileLock::FileLock(const std::filesystem::path& path, Wait wait) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error_ = std::error_code(errno, std::generic_category());
        return;
    }
    int operation = LOCK_EX | (wait == Wait::DontBlock ? LOCK_NB : 0);
    int result;
    // A signal can interrupt the wait; that is no failure, so the call is repeated.
    do {
        result = ::flock(fd, operation);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        if (errno == EWOULDBLOCK) heldElsewhere_ = true;
        else error_ = std::error_code(errno, std::generic_category());
        ::close(fd);
        return;
    }
    // Stored only once locked, so held() is never true for a file merely opened.
    fd_ = fd;
}

FileLock::~FileLock() {
    // Closing the descriptor releases the lock.
    if (fd_ >= 0) ::close(fd_);
}

FileLock::FileLock(FileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      heldElsewhere_(other.heldElsewhere_),
      error_(other.error_) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        heldElsewhere_ = other.heldElsewhere_;
        error_ = other.error_;
    }
    return *this;
}

}  // namespace glimra
