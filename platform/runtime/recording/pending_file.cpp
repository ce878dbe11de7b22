/*
 * Keeps unfinished output away from its final name: bytes go to a sibling file ending in .part,
 * which commit() renames onto the target. Without a commit the destructor deletes the sibling, so
 * an existing target stays as it was. Failures are thrown as a FileWriteError that names the
 * target.
 */
#include "runtime/recording/pending_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace glimra {

namespace {

int OpenForWriting(const std::filesystem::path& file) {
    return open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

}  // namespace

PendingFile::PendingFile(std::filesystem::path target) : target_(std::move(target)) {
    std::error_code ignored;
    // A folder under the name would refuse the rename only after the whole recording.
    if (std::filesystem::is_directory(target_, ignored)) throw error("it is a folder");
    temporary_ = target_;
    temporary_ += ".part";
    int fd = OpenForWriting(temporary_);
    if (fd < 0) throw error(std::strerror(errno));
    close(fd);
}

PendingFile::~PendingFile() {
    if (!committed_) unlink(temporary_.c_str());
}

FileWriteError PendingFile::error(const std::string& cause) const {
    return FileWriteError(target_.string() + ": cannot write: " + cause);
}

// Opening truncates, so each call replaces the whole contents.
void PendingFile::write(const std::uint8_t* bytes, std::size_t size) const {
    int fd = OpenForWriting(temporary_);
    if (fd < 0) throw error(std::strerror(errno));
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Saved first because close may overwrite errno; a write that returns zero sets none
            // and is reported as EIO.
            int cause = n < 0 ? errno : EIO;
            close(fd);
            throw error(std::strerror(cause));
        }
        done += static_cast<std::size_t>(n);
    }
    if (close(fd) != 0) throw error(std::strerror(errno));
}

void PendingFile::commit() {
    // A failed rename leaves committed_ false, so the destructor still removes the temporary file.
    if (rename(temporary_.c_str(), target_.c_str()) != 0) throw error(std::strerror(errno));
    committed_ = true;
}

}  // namespace glimra
