// The initialisation files of one folder: read whole, and replaced whole and
// atomically under an advisory lock, so that neither a crash nor a second process
// ever leaves half a file.
//
// Every read looks at the file as it is on disk now. A parsed file is kept and used
// again while the file's identity (device, inode, size, modification and change
// times) stays the same, once those times lie far enough in the past that a change
// within the same clock tick of the file system would have shown.
//
// Edits are written behind: an edit changes what this process reads at once and is
// kept as pending until a flush, which reads the file afresh under its lock, applies
// the pending edits to it in their order and replaces the file once. So a run of many
// edits costs one rewrite, and what another process wrote meanwhile is kept. Until
// then a read sees the file on disk with the pending edits applied.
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
#include <vector>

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

// One change to a file, as WritePrivateProfileString asks for it.
struct ProfileEdit {
    enum class Kind {
        Set,            // `key` of `section` becomes `value`
        RemoveKey,      // the first `key` of `section` goes
        RemoveSection,  // the first `section` goes, whole
    } kind;
    std::string section;
    std::string key;
    std::string value;

    // False when the document refuses it (see IniDocument::setValue); then nothing changed.
    bool applyTo(IniDocument& document) const;
    bool acceptable() const;
};

class ProfileStore {
public:
    explicit ProfileStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // A file name must name a file of the folder itself: no folder part (neither
    // `/` nor `\`), not empty, not `.` or `..`.
    static bool isPlainName(std::string_view fileName);

    // The file as it stands, with this process's pending edits applied; a missing file
    // or folder, or one that cannot be read, is an empty document. Null for a refused
    // name.
    std::shared_ptr<const IniDocument> read(std::string_view fileName) const;

    // Records `edit` as pending and applies it to what reads see. False, and nothing
    // recorded, for a refused name or an edit the document would refuse.
    bool edit(std::string_view fileName, ProfileEdit edit);
    // Writes the file's pending edits, as update() writes, and forgets them once they
    // are on disk; they stay pending when the write fails.
    std::optional<ProfileWriteFailure> flush(std::string_view fileName);
    // Forgets the file's pending edits unwritten: reads see the file on disk again.
    void discard(std::string_view fileName);
    // The files with pending edits, in name order.
    std::vector<std::string> pendingFiles() const;
    // How many times this store has replaced a file.
    std::size_t replacements() const { return replacements_; }

    // Why a file that exists cannot be read (no permission, a folder, a loop of links,
    // no regular file, more than HostFileLimit bytes); empty when it can be, or when it
    // or its folder is missing. Answered at once, also for a FIFO.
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
    std::shared_ptr<const IniDocument> load(const std::filesystem::path& path,
                                            std::error_code& error,
                                            const std::string** text = nullptr) const;
    // The document at `fileName` for reading: reported and empty when it cannot be read.
    std::shared_ptr<const IniDocument> loadForReading(std::string_view fileName) const;
    // Under the file's lock: `produce` makes the new document from the current one, or
    // nullopt to refuse; the file is replaced when its text changed.
    std::optional<ProfileWriteFailure> write(
        std::string_view fileName,
        const std::function<std::optional<IniDocument>(const std::shared_ptr<const IniDocument>&)>&
            produce);

    struct Pending {
        std::vector<ProfileEdit> edits;
        // What reads see: `base`, the file as read, with every edit applied. Made again
        // when the file on disk is no longer `base`.
        std::shared_ptr<const IniDocument> base;
        std::shared_ptr<IniDocument> view;
    };
    const Pending& refreshed(Pending& pending,
                             const std::shared_ptr<const IniDocument>& onDisk) const;

    std::filesystem::path folder_;
    mutable std::map<std::filesystem::path, Cached> cache_;
    mutable std::map<std::string, Pending, std::less<>> pending_;
    std::size_t replacements_ = 0;
};

}  // namespace glimra
