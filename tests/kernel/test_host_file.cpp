// Reading a file that a user may have pointed anywhere: only a regular file, at most the
// bound, and never a wait, whatever lies at the path.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "kernel/host_file.h"
#include "test_platform.h"

namespace glimra::testing {
namespace {

namespace fs = std::filesystem;

// A file of `size` bytes that takes no room: a hole.
void MakeSparse(const fs::path& path, std::size_t size) {
    std::ofstream(path, std::ios::binary).put('\0');
    fs::resize_file(path, size);
}

TEST(HostFile, ReadsARegularFileUpToTheBoundAndRefusesEverythingElseAtOnce) {
    TempDir dir;
    std::ofstream(dir.path() / "plain.ini", std::ios::binary) << "[S]\nk=v\n";
    fs::create_symlink("plain.ini", dir.path() / "link.ini");
    MakeSparse(dir.path() / "at-bound.ini", HostFileLimit);
    MakeSparse(dir.path() / "past-bound.ini", HostFileLimit + 1);
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
    fs::create_symlink(dir.path() / "fifo", dir.path() / "link-to-fifo");
    fs::create_directory(dir.path() / "folder");

    struct Case {
        const char* why;
        fs::path path;
        std::optional<std::size_t> size;  // read, with this many bytes
        std::error_code error;
    };
    const Case cases[] = {
        {"a regular file", dir.path() / "plain.ini", 8, {}},
        {"a link to one", dir.path() / "link.ini", 8, {}},
        {"exactly the bound", dir.path() / "at-bound.ini", HostFileLimit, {}},
        {"one byte more", dir.path() / "past-bound.ini", std::nullopt, HostFileError::TooLarge},
        // Opened the usual way, each would wait for a writer for ever.
        {"a FIFO", dir.path() / "fifo", std::nullopt, HostFileError::NotRegular},
        {"a link to a FIFO", dir.path() / "link-to-fifo", std::nullopt, HostFileError::NotRegular},
        // Read the usual way, each would fill the memory.
        {"an endless device", "/dev/zero", std::nullopt, HostFileError::NotRegular},
        {"an empty device", "/dev/null", std::nullopt, HostFileError::NotRegular},
        {"a folder", dir.path() / "folder", std::nullopt,
         std::make_error_code(std::errc::is_a_directory)},
        {"nothing there", dir.path() / "missing", std::nullopt, {}},
        {"no folder there", dir.path() / "missing" / "x.ini", std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        struct stat status {};
        std::error_code error;
        auto text = ReadRegularFile(c.path, status, error);
        EXPECT_EQ(error, c.error) << error.message();
        ASSERT_EQ(text.has_value(), c.size.has_value());
        if (text) {
            EXPECT_EQ(text->size(), *c.size);
            EXPECT_EQ(static_cast<std::size_t>(status.st_size), *c.size);
        }
    }
    EXPECT_EQ(make_error_code(HostFileError::NotRegular).message(), "Not a regular file");
    EXPECT_EQ(make_error_code(HostFileError::TooLarge).message(), "Larger than 16 MiB");
}

}  // namespace
}  // namespace glimra::testing
