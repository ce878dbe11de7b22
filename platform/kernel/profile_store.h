// The initialisation files of one folder: read whole, and replaced whole and
// atomically under an advisory lock, so that neither a crash nor a second process
// ever leaves half a file.
//
// Every read looks at the file as it is on disk now. A parsed file is kept and used
// again while the file's identity (device, inode, size, modification and change
// times) stays the same, once those times lie far enough in the past that a change
// within the same clock tick of the file system would have shown.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "kernel/ini_document.h"

namespace glimra {

// Why a write did not happen.
struct ProfileWriteFailure {
    enum class Kind {
        Refused,  // a bad name, or the edit refused: the caller's fault, nothing to retry
        Host,     // the file or its folder could not be written
    } kind;
    std::filesystem::path file;
    std::string reason;
};

class ProfileStore {
public:
    explicit ProfileStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // A file name must name a file of the folder itself: no folder part (neither
    // `/` nor `\`), not empty, not `.` or `..`.
    static bool isPlainName(std::string_view fileName);

    // The file as it stands; a missing file or folder, or one that cannot be read,
    // is an empty document. Null for a refused name.
    std::shared_ptr<const IniDocument> read(std::string_view fileName) const;

    // Why a file that exists cannot be read (no permission, a folder, a loop of
    // links); empty when it can be, or when it or its folder is missing.
    std::error_code readProblem(std::string_view fileName) const;

    // Runs `edit` on the file's current document under the file's lock and, when
    // the text changed, replaces the file: a temporary file in the same folder,
    // then a rename. A new file gets mode 0600, an existing one keeps its mode; a
    // symbolic link is written through, and a dangling one gets its target made.
    // A file without write permission is not replaced. Temporary files that a
    // killed writer left are removed first. The folder is made when missing. On
    // failure the file is as it was.
    std::optional<ProfileWriteFailure> update(std::string_view fileName,
                                              const std::function<bool(IniDocument&)>& edit);

    const std::filesystem::path& folder() const { return folder_; }

    // Beside each file, `<name>.lock` carries the lock (the file itself is replaced
    // by each write, so it cannot).
    static constexpr std::string_view kLockSuffix = ".lock";

    // What the file looked like when it was read; equal identities mean the same bytes
    // once the times have settled.
    struct Identity {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        std::int64_t modified = 0;  // nanoseconds
        std::int64_t changed = 0;
        bool operator==(const Identity&) const = default;
    };

private:
    struct Cached {
        Identity identity;
        bool settled = false;
        std::shared_ptr<const IniDocument> document;
        std::string text;
    };
    // The document at `path` (a resolved file), from the cache when it still holds.
    // Null with `error` set when the file exists but cannot be read.
    std::shared_ptr<const IniDocument> load(const std::filesystem::path& path, std::error_code& error,
                                           const std::string** text = nullptr) const;

    std::filesystem::path folder_;
    mutable std::map<std::filesystem::path, Cached> cache_;
};

}  // namespace glimra
