// An advisory lock (flock) on a lock file, held for the life of the object.
#pragma once

#include <filesystem>
#include <system_error>

namespace glimra {

class FileLock {
public:
    enum class Wait { Block, DontBlock };

    // Opens or creates `path` (mode 0600) and takes its exclusive lock. With
    // DontBlock, a lock that another holder has is not waited for: the object then
    // holds nothing and heldElsewhere() says so. Other failures are in error().
    FileLock(const std::filesystem::path& path, Wait wait);
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return fd_ >= 0; }
    // The open lock file while it is held; -1 otherwise.
    int descriptor() const { return fd_; }
    bool heldElsewhere() const { return heldElsewhere_; }
    const std::error_code& error() const { return error_; }

private:
    int fd_ = -1;
    bool heldElsewhere_ = false;
    std::error_code error_;
};

}  // namespace glimra
