#include "kernel/profile_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

#include "kernel/config_folder.h"
#include "kernel/file_lock.h"

namespace glimra {

namespace {

namespace fs = std::filesystem;

void Report(const char* what, const fs::path& path, const std::string& reason) {
    std::fprintf(stderr, "glimra: cannot %s %s: %s\n", what, path.c_str(), reason.c_str());
}

void Report(const char* what, const fs::path& path, const std::error_code& error) {
    Report(what, path, error.message());
}

std::error_code LastError() { return {errno, std::generic_category()}; }

// The whole file; the empty text when it or its folder does not exist.
std::optional<std::string> ReadWhole(const fs::path& path, std::error_code& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return std::string();
        error = LastError();
        return std::nullopt;
    }
    std::string text;
    char chunk[16384];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = LastError();
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        text.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::error_code ReplaceFile(const fs::path& target, std::string_view text, mode_t mode) {
    std::string temporary =
        (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return LastError();
    std::error_code error;
    if (!WriteAll(fd, text) || ::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) error = LastError();
    if (::close(fd) != 0 && !error) error = LastError();
    if (!error && ::rename(temporary.c_str(), target.c_str()) != 0) error = LastError();
    if (error) ::unlink(temporary.c_str());
    return error;
}

}  // namespace

bool ProfileStore::isPlainName(std::string_view fileName) {
    return !fileName.empty() && fileName != "." && fileName != ".." &&
           fileName.find_first_of("/\\") == std::string_view::npos;
}

std::optional<IniDocument> ProfileStore::read(std::string_view fileName) const {
    if (!isPlainName(fileName)) return std::nullopt;
    fs::path path = folder_ / fileName;
    std::error_code error;
    auto text = ReadWhole(path, error);
    if (!text) {
        Report("read", path, error);
        return IniDocument();
    }
    return IniDocument(*text);
}

bool ProfileStore::update(std::string_view fileName,
                          const std::function<bool(IniDocument&)>& edit) {
    if (!isPlainName(fileName)) return false;
    if (auto error = EnsureFolder(folder_)) {
        Report("make the folder", folder_, error);
        return false;
    }
    fs::path lockPath = folder_ / (std::string(fileName) + std::string(kLockSuffix));
    FileLock lock(lockPath, FileLock::Wait::Block);
    if (!lock.held()) {
        Report("lock", lockPath, lock.error());
        return false;
    }

    fs::path target = folder_ / fileName;
    std::error_code error;
    if (fs::is_symlink(target, error)) {
        fs::path resolved = fs::weakly_canonical(target, error);
        if (error) {
            Report("follow", target, error);
            return false;
        }
        target = resolved;
    }

    struct stat status {};
    bool exists = ::stat(target.c_str(), &status) == 0;
    if (!exists && errno != ENOENT) {
        Report("write", target, LastError());
        return false;
    }
    if (exists && !S_ISREG(status.st_mode)) {
        Report("write", target, "not a regular file");
        return false;
    }
    auto old = ReadWhole(target, error);
    if (!old) {
        // A file that cannot be read must not be replaced by what little we know.
        Report("read", target, error);
        return false;
    }

    IniDocument document(*old);
    if (!edit(document)) return false;
    std::string text = document.text();
    if (text == *old) return true;

    mode_t mode = exists ? (status.st_mode & 07777) : 0600;
    if (auto failure = ReplaceFile(target, text, mode)) {
        Report("write", target, failure);
        return false;
    }
    return true;
}

}  // namespace glimra
