// The initialisation files of one folder: read whole, and replaced whole and
// atomically under an advisory lock, so that neither a crash nor a second process
// ever leaves half a file.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "kernel/ini_document.h"

namespace glimra {

class ProfileStore {
public:
    explicit ProfileStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // A file name must name a file of the folder itself: no folder part (neither
    // `/` nor `\`), not empty, not `.` or `..`.
    static bool isPlainName(std::string_view fileName);

    // The file as it stands; a missing file or folder, or one that cannot be read,
    // is an empty document. Nullopt for a refused name.
    std::optional<IniDocument> read(std::string_view fileName) const;

    // Runs `edit` on the file's current document under the file's lock and, when
    // the text changed, replaces the file: a temporary file in the same folder,
    // then a rename. A new file gets mode 0600, an existing one keeps its mode, and
    // a symbolic link is written through. The folder is made when missing. False
    // when the name is refused, the edit refuses, or the host fails; then the file
    // is as it was.
    bool update(std::string_view fileName, const std::function<bool(IniDocument&)>& edit);

    const std::filesystem::path& folder() const { return folder_; }

    // Beside each file, `<name>.lock` carries the lock (the file itself is replaced
    // by each write, so it cannot).
    static constexpr std::string_view kLockSuffix = ".lock";

private:
    std::filesystem::path folder_;
};

}  // namespace glimra
