// Reading a whole file of the host that a user may have pointed anywhere: the settings
// file, a script. Only a regular file (or a link to one) is read, and at most a bound, so
// that a FIFO cannot hold the run in open() or read() and a device cannot fill the memory.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace glimra {

// Far above any real settings file or script (Windows' own initialisation files were at
// most 64 KB); --help, the manual page and the README name it.
constexpr std::size_t HostFileLimit = std::size_t{16} << 20;

enum class HostFileError {
    NotRegular = 1,  // a FIFO, a device, a socket (a folder is EISDIR)
    TooLarge,        // more than HostFileLimit bytes
};
const std::error_category& HostFileCategory();
std::error_code make_error_code(HostFileError error);

// The whole file, and its status as opened. Nullopt with `error` clear when it or its
// folder does not exist; nullopt with `error` set when it cannot be read, is no regular
// file or is larger than HostFileLimit. Never waits: the file is opened without blocking
// and what it is, is told by the open file, so nothing can be swapped in between.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, struct stat& status,
                                           std::error_code& error);

}  // namespace glimra

template <>
struct std::is_error_code_enum<glimra::HostFileError> : std::true_type {};
