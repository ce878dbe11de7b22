#include "kernel/instance_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <string>
#include <system_error>

#include "kernel/config_folder.h"

namespace glimra {

namespace {

namespace fs = std::filesystem;

// Room for any process id and its line end; a longer text names nobody.
constexpr std::size_t MaxHolderText = 16;

std::optional<pid_t> ReadHolderId(const fs::path& file) {
    // Not held up by a FIFO put in the file's place.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    char text[MaxHolderText + 1];
    ssize_t length = -1;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode))
        length = ::pread(fd, text, sizeof text, 0);
    ::close(fd);
    if (length <= 0 || static_cast<std::size_t>(length) > MaxHolderText) return std::nullopt;
    std::string_view digits(text, static_cast<std::size_t>(length));
    if (digits.back() == '\n') digits.remove_suffix(1);
    pid_t pid = 0;
    const auto [end, problem] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    if (digits.empty() || problem != std::errc() || end != digits.data() + digits.size() ||
        pid <= 0)
        return std::nullopt;
    return pid;
}

bool SameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

bool RunsThisProgram(pid_t pid) {
    struct stat theirs {};
    struct stat ours {};
    const std::string exe = "/proc/" + std::to_string(pid) + "/exe";
    return ::stat(exe.c_str(), &theirs) == 0 && ::stat("/proc/self/exe", &ours) == 0 &&
           SameFile(theirs, ours);
}

bool HasOpen(pid_t pid, const fs::path& file) {
    struct stat wanted {};
    if (::stat(file.c_str(), &wanted) != 0) return false;
    std::error_code error;
    for (fs::directory_iterator it("/proc/" + std::to_string(pid) + "/fd", error), end;
         !error && it != end; it.increment(error)) {
        struct stat open {};
        if (::stat(it->path().c_str(), &open) == 0 && SameFile(open, wanted)) return true;
    }
    return false;
}

}  // namespace

InstanceLock InstanceLock::acquire(const std::filesystem::path& configDir) {
    // A missing folder cannot hold anybody's lock; making it is the first step of ours.
    EnsureFolder(configDir);
    fs::path path = configDir / kFileName;
    InstanceLock lock(FileLock(path, FileLock::Wait::DontBlock), path);
    if (lock.held()) lock.writeHolder();
    return lock;
}

void InstanceLock::writeHolder() {
    const int fd = lock_.descriptor();
    const std::string text = std::to_string(::getpid()) + "\n";
    // Emptied first, so that a write cut short names nobody rather than an earlier holder.
    if (::ftruncate(fd, 0) != 0) return;
    [[maybe_unused]] auto written = ::pwrite(fd, text.data(), text.size(), 0);
}

std::optional<pid_t> InstanceLock::holder() const {
    if (!heldElsewhere()) return std::nullopt;
    std::optional<pid_t> pid = ReadHolderId(path_);
    if (!pid || !RunsThisProgram(*pid) || !HasOpen(*pid, path_)) return std::nullopt;
    return pid;
}

}  // namespace glimra
