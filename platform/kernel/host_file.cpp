/*
 * Reads a regular file whole into memory and refuses other kinds and oversized ones.
 * ReadRegularFile looks at the path, opens it, judges the open descriptor, then reads in chunks.
 * System failures go out as errno in the generic category, while refusals by kind or size use the
 * HostFileError category kept here.
 */
#include "kernel/host_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace glimra {

namespace {

class HostFileCategoryImpl : public std::error_category {
public:
    const char* name() const noexcept override { return "host file"; }
    std::string message(int code) const override {
        switch (static_cast<HostFileError>(code)) {
        case HostFileError::NotRegular: return "Not a regular file";
        case HostFileError::TooLarge:
            return "Larger than " + std::to_string(HostFileLimit >> 20) + " MiB";
        }
        return "Unknown error";
    }
};

// ENOTDIR means that a part of the path is no folder, so the file cannot exist either.
bool IsMissing(int error) { return error == ENOENT || error == ENOTDIR; }

// Closes the descriptor on every way out.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

// A single instance, since error codes compare their categories by address.
const std::error_category& HostFileCategory() {
    static const HostFileCategoryImpl category;
    return category;
}

std::error_code make_error_code(HostFileError error) {
    return {static_cast<int>(error), HostFileCategory()};
}

// `error` is written on failure only, so it must come in clear for a missing file to be told from
// a failed read.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, struct stat& status,
                                           std::error_code& error) {
    constexpr std::size_t limit = HostFileLimit;
    // A device is not even opened where the path already tells (opening one may act);
    // the open file's own status below is what counts.
    struct stat before {};
    // A failed stat falls through for open() to report; a folder does too, to get its own error
    // below.
    if (::stat(path.c_str(), &before) == 0 && !S_ISREG(before.st_mode) &&
        !S_ISDIR(before.st_mode)) {
        error = HostFileError::NotRegular;
        return std::nullopt;
    }
    // Without O_NONBLOCK, opening a FIFO waits for a writer.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0) {
        if (!IsMissing(errno)) error = {errno, std::generic_category()};
        return std::nullopt;
    }
    if (::fstat(file.fd, &status) != 0) {
        error = {errno, std::generic_category()};
        return std::nullopt;
    }
    if (S_ISDIR(status.st_mode)) {
        error = std::make_error_code(std::errc::is_a_directory);
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        error = HostFileError::NotRegular;
        return std::nullopt;
    }
    // Tested before the cast and the reserve: a negative size would turn huge, and a large one
    // would claim its memory.
    if (status.st_size < 0 || static_cast<std::size_t>(status.st_size) > limit) {
        error = HostFileError::TooLarge;
        return std::nullopt;
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(status.st_size));
    char chunk[65536];
    // One byte past the bound tells a file that grew since fstat.
    while (text.size() <= limit) {
        // With 16777216 bytes read, want is 1: end of file returns the text, one more byte ends
        // the loop as TooLarge.
        std::size_t want = std::min(sizeof chunk, limit + 1 - text.size());
        ssize_t n = ::read(file.fd, chunk, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = {errno, std::generic_category()};
            return std::nullopt;
        }
        if (n == 0) return text;
        text.append(chunk, static_cast<std::size_t>(n));
    }
    error = HostFileError::TooLarge;
    return std::nullopt;
}

}  // namespace glimra
