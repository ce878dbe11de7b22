// A file that takes its name only when it is complete: it is written under a temporary
// name beside the target and renamed at the end, so that a failed or abandoned write
// leaves nothing under the name asked for (and an older file there stays as it was).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>

namespace glimra {

// A file that cannot be written; the text names it and says why, on one line.
class FileWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PendingFile {
public:
    // Creates the temporary file now, so that a target that cannot be written is known
    // before any work is done. Throws FileWriteError.
    explicit PendingFile(std::filesystem::path target);
    // Removes the temporary file unless it was committed.
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    const std::filesystem::path& target() const { return target_; }
    // Where the writer writes until the commit.
    const std::filesystem::path& temporary() const { return temporary_; }

    // Replaces the temporary file's content with `size` bytes. Throws FileWriteError.
    void write(const std::uint8_t* bytes, std::size_t size) const;
    // Gives the temporary file the target's name. Throws FileWriteError.
    void commit();

    // A FileWriteError for the target: "FILE: cannot write: CAUSE".
    FileWriteError error(const std::string& cause) const;

private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    bool committed_ = false;
};

}  // namespace glimra
