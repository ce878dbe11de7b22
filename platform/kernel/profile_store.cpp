/*
 * Reads INI files through a cache of parsed documents, holds edits in memory, and writes them back
 * by replacing the file. Reads and writes both go through load, which decides whether a cached
 * parse still holds. An edit is queued and applied to a view, which read returns, rebuilding it
 * when the document on disk is another one. flush and update hand write a callback that turns the
 * current document into the new one, and write runs it under the file's lock. Documents are
 * matched by pointer, so load must keep returning the same object while the bytes are unchanged.
 */
#include "kernel/profile_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string>
#include <system_error>

#include "kernel/config_folder.h"
#include "kernel/file_lock.h"
#include "kernel/host_file.h"

namespace glimra {

namespace {

namespace fs = std::filesystem;

void Report(const char* what, const fs::path& path, const std::string& reason) {
    std::fprintf(stderr, "glimra: cannot %s %s: %s\n", what, path.c_str(), reason.c_str());
}

void Report(const char* what, const fs::path& path, const std::error_code& error) {
    Report(what, path, error.message());
}

// Call this straight after the call that failed, since a later library call may overwrite errno.
std::error_code LastError() { return {errno, std::generic_category()}; }

constexpr int kMaxLinks = 40;  // as the kernel follows them
// A change within one tick of the file system's clock can leave both times as they were;
// after this long, another change would have shown in them.
constexpr std::int64_t kSettleNanoseconds = 100'000'000;

std::int64_t Nanoseconds(const struct timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// The inode shows a file swapped in by rename, and the change time moves even when a program sets
// the modification time back.
ProfileStore::Identity IdentityOf(const struct stat& status) {
    return {status.st_dev, status.st_ino, status.st_size, Nanoseconds(status.st_mtim),
            Nanoseconds(status.st_ctim)};
}

// Uses the wall clock because file times are wall-clock times. A file changed at 5.00 s and looked
// at at 5.05 s is 50 ms old and not settled, so the next load reads it again; at 5.20 s it is
// settled. A time in the future gives a negative age and counts as unsettled.
bool Settled(const ProfileStore::Identity& identity) {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return Nanoseconds(now) - std::max(identity.modified, identity.changed) > kSettleNanoseconds;
}

// ENOTDIR means that a part of the path leading to the file is not a folder, so the file cannot
// exist either.
bool IsMissing(int error) { return error == ENOENT || error == ENOTDIR; }

// The whole file and what it looked like when opened; nullopt with `error` clear when it
// or its folder does not exist.
std::optional<std::string> ReadWhole(const fs::path& path, ProfileStore::Identity& identity,
                                     std::error_code& error) {
    struct stat status {};
    auto text = ReadRegularFile(path, status, error);
    if (text) identity = IdentityOf(status);
    return text;
}

// Where writing to `path` lands: the end of its chain of symbolic links, which need not
// exist yet.
fs::path ResolveLinks(fs::path path, std::error_code& error) {
    for (int links = 0;; ++links) {
        struct stat status {};
        // lstat looks at the link itself, where stat would follow it. A missing path ends the walk
        // without an error, which is how a dangling link yields the target to create.
        if (::lstat(path.c_str(), &status) != 0) {
            if (!IsMissing(errno)) error = LastError();
            return path;
        }
        if (!S_ISLNK(status.st_mode)) return path;
        // Reached only when yet another link turns up after 40 were followed; this also ends a
        // loop of links.
        if (links == kMaxLinks) {
            error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
            return path;
        }
        fs::path link = fs::read_symlink(path, error);
        if (error) return path;
        // A relative link counts from the folder that holds the link, not from the working
        // directory.
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
}

// For `win.ini` this gives `.win.ini.`, to which ReplaceFile adds six generated characters.
// RemoveStaleTemporaries recognises leftovers by the same shape, so the two must change together.
std::string TemporaryPrefix(const fs::path& target) {
    return "." + target.filename().string() + ".";
}

// Every writer makes its temporary file under the lock and removes or renames it before
// letting go; one still there when the lock is ours was left by a writer that was killed.
void RemoveStaleTemporaries(const fs::path& target) {
    std::string prefix = TemporaryPrefix(target);
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(target.parent_path(), error)) {
        std::string name = entry.path().filename().string();
        // The 6 is the length of the `XXXXXX` in ReplaceFile's template. With the 9-character
        // prefix `.win.ini.` only names of 15 characters are considered.
        if (name.size() != prefix.size() + 6 || !name.starts_with(prefix)) continue;
        bool generated =
            std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                        [](unsigned char c) { return std::isalnum(c) != 0; });
        std::error_code ignored;
        // is_regular_file follows links, so a symbolic link to a regular file has to be excluded
        // separately.
        if (generated && entry.is_regular_file(ignored) && !entry.is_symlink(ignored))
            fs::remove(entry.path(), ignored);
    }
}

// A file without any write permission is read-only, also for the superuser.
std::error_code WriteProblem(const fs::path& target, const struct stat& status) {
    // A rename needs write permission on the folder only, so without these checks a read-only file
    // would be replaced all the same.
    if ((status.st_mode & 0222) == 0) return std::make_error_code(std::errc::permission_denied);
    if (::access(target.c_str(), W_OK) != 0) return LastError();
    return {};
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        // write may take only part of the text or be interrupted by a signal; the loop drops what
        // was taken and goes on with the rest.
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The temporary file is made in the target's folder because a rename is atomic only within one
// file system. A reader opening the target finds either the old file or the new one.
std::error_code ReplaceFile(const fs::path& target, std::string_view text, mode_t mode) {
    std::string temporary = (target.parent_path() / (TemporaryPrefix(target) + "XXXXXX")).string();
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return LastError();
    std::error_code error;
    // mkostemp creates the file with mode 0600, so the wanted mode is set here. The fsync must
    // come before the rename, or a crash could leave the new name on data that never reached the
    // disk.
    if (!WriteAll(fd, text) || ::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) error = LastError();
    // The descriptor is closed even after a failure, but the first error is the one kept.
    if (::close(fd) != 0 && !error) error = LastError();
    if (!error && ::rename(temporary.c_str(), target.c_str()) != 0) error = LastError();
    if (error) ::unlink(temporary.c_str());
    return error;
}

}  // namespace

// The name is joined to folder_, and a path join lets an absolute right-hand side replace the left
// one, so a separator could lead out of the folder.
bool ProfileStore::isPlainName(std::string_view fileName) {
    return !fileName.empty() && fileName != "." && fileName != ".." &&
           fileName.find_first_of("/\\") == std::string_view::npos;
}

std::shared_ptr<const IniDocument> ProfileStore::load(const fs::path& path, std::error_code& error,
                                                      const std::string** text) const {
    static const auto empty = std::make_shared<const IniDocument>();
    static const std::string emptyText;
    // Set first, so that a caller sees empty text when the file is missing.
    if (text != nullptr) *text = &emptyText;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        if (!IsMissing(errno)) {
            error = LastError();
            return nullptr;
        }
        cache_.erase(path);
        return empty;
    }
    auto cached = cache_.find(path);
    if (cached == cache_.end() || !cached->second.settled ||
        cached->second.identity != IdentityOf(status)) {
        Identity identity;
        auto whole = ReadWhole(path, identity, error);
        if (error) return nullptr;
        // The file can vanish between the stat above and the open; that counts as missing too.
        if (!whole) {
            cache_.erase(path);
            return empty;
        }
        if (cached != cache_.end() && cached->second.text == *whole) {
            // The same bytes as last time (what this process wrote, say): no parse.
            cached->second.identity = identity;
            cached->second.settled = Settled(identity);
        } else {
            auto document = std::make_shared<const IniDocument>(*whole);
            cached = cache_
                         .insert_or_assign(
                             path, Cached{identity, Settled(identity), document, std::move(*whole)})
                         .first;
        }
    }
    // Points into the cache entry, so it holds only until that entry is replaced or erased.
    if (text != nullptr) *text = &cached->second.text;
    return cached->second.document;
}

// Only a Set can be refused; removing something absent is no error.
bool ProfileEdit::acceptable() const {
    return kind != Kind::Set || IniDocument::accepts(section, key, value);
}

bool ProfileEdit::applyTo(IniDocument& document) const {
    switch (kind) {
    case Kind::Set: return document.setValue(section, key, value);
    case Kind::RemoveKey: document.removeKey(section, key); return true;
    case Kind::RemoveSection: document.removeSection(section); return true;
    }
    return false;
}

// load itself does not return the `unreadable` document, so a view based on it fails flush's
// pointer comparison and the edits are replayed on the real file.
std::shared_ptr<const IniDocument> ProfileStore::loadForReading(std::string_view fileName) const {
    // One empty document for every failed read, so that a view built on it is not made
    // again at each call.
    static const auto unreadable = std::make_shared<const IniDocument>();
    fs::path path = folder_ / fileName;
    std::error_code error;
    auto document = load(path, error);
    if (document) return document;
    Report("read", path, error);
    return unreadable;
}

// Pointer comparison is enough because load hands out a new document only when the bytes differ.
// Otherwise the edits are replayed in order on a copy of the new one.
const ProfileStore::Pending& ProfileStore::refreshed(
    Pending& pending, const std::shared_ptr<const IniDocument>& onDisk) const {
    if (pending.view && pending.base == onDisk) return pending;
    pending.view = std::make_shared<IniDocument>(*onDisk);
    for (const auto& edit : pending.edits) edit.applyTo(*pending.view);
    pending.base = onDisk;
    return pending;
}

std::shared_ptr<const IniDocument> ProfileStore::read(std::string_view fileName) const {
    if (!isPlainName(fileName)) return nullptr;
    auto document = loadForReading(fileName);
    auto pending = pending_.find(fileName);
    if (pending == pending_.end()) return document;
    return refreshed(pending->second, document).view;
}

// The edit is checked before anything is stored, so a refused one leaves no pending entry behind.
// It is applied to the view before being moved into the list, as it is empty afterwards.
bool ProfileStore::edit(std::string_view fileName, ProfileEdit edit) {
    if (!isPlainName(fileName) || !edit.acceptable()) return false;
    auto found = pending_.find(fileName);
    if (found == pending_.end()) found = pending_.emplace(std::string(fileName), Pending{}).first;
    Pending& pending = found->second;
    // Made from the file as it is now, so that a flush with the file unchanged writes
    // this view instead of applying every edit again.
    if (!pending.view) refreshed(pending, loadForReading(fileName));
    // A reader may still hold the view it was given.
    if (pending.view.use_count() > 1) pending.view = std::make_shared<IniDocument>(*pending.view);
    edit.applyTo(*pending.view);
    pending.edits.push_back(std::move(edit));
    return true;
}

std::optional<ProfileWriteFailure> ProfileStore::flush(std::string_view fileName) {
    auto found = pending_.find(fileName);
    if (found == pending_.end()) return std::nullopt;
    const Pending& pending = found->second;
    auto failure = write(fileName, [&](const std::shared_ptr<const IniDocument>& current) {
        // The same bytes as the view was made from: it is already the result.
        if (pending.view && pending.base == current)
            return std::optional<IniDocument>(*pending.view);
        std::optional<IniDocument> document(*current);
        for (const auto& edit : pending.edits) edit.applyTo(*document);
        return document;
    });
    // On failure the edits stay, so the caller can flush again or call discard.
    if (!failure) pending_.erase(found);
    return failure;
}

void ProfileStore::discard(std::string_view fileName) {
    auto found = pending_.find(fileName);
    if (found != pending_.end()) pending_.erase(found);
}

// Returns copies of the names, so a caller can flush or discard files while walking the list.
std::vector<std::string> ProfileStore::pendingFiles() const {
    std::vector<std::string> names;
    for (const auto& [name, pending] : pending_) names.push_back(name);
    return names;
}

std::error_code ProfileStore::readProblem(std::string_view fileName) const {
    if (!isPlainName(fileName)) return std::make_error_code(std::errc::invalid_argument);
    std::error_code error;
    load(folder_ / fileName, error);
    return error;
}

// Works on the file as it is on disk and leaves pending edits alone; they are neither applied nor
// forgotten here.
std::optional<ProfileWriteFailure> ProfileStore::update(
    std::string_view fileName, const std::function<bool(IniDocument&)>& edit) {
    return write(fileName, [&](const std::shared_ptr<const IniDocument>& current) {
        std::optional<IniDocument> document(*current);
        if (!edit(*document)) document.reset();
        return document;
    });
}

std::optional<ProfileWriteFailure> ProfileStore::write(
    std::string_view fileName,
    const std::function<std::optional<IniDocument>(const std::shared_ptr<const IniDocument>&)>&
        produce) {
    using Kind = ProfileWriteFailure::Kind;
    if (!isPlainName(fileName))
        return ProfileWriteFailure{Kind::Refused, fileName, "not a plain file name"};
    auto fail = [](const char* what, const fs::path& path, const std::error_code& error) {
        Report(what, path, error);
        return ProfileWriteFailure{Kind::Host, path, error.message()};
    };
    if (auto error = EnsureFolder(folder_)) return fail("make the folder", folder_, error);
    fs::path lockPath = folder_ / (std::string(fileName) + std::string(kLockSuffix));
    // Held until the function returns, so that the read, the edit and the rename form one step for
    // other writers taking this lock.
    FileLock lock(lockPath, FileLock::Wait::Block);
    if (!lock.held()) return fail("lock", lockPath, lock.error());

    std::error_code error;
    // Renaming over a symbolic link would replace the link itself, so the rest works on the file
    // it leads to.
    fs::path target = ResolveLinks(folder_ / fileName, error);
    if (error) return fail("follow", folder_ / fileName, error);

    struct stat status {};
    bool exists = ::stat(target.c_str(), &status) == 0;
    if (!exists && !IsMissing(errno)) return fail("write", target, LastError());
    if (exists && !S_ISREG(status.st_mode)) {
        Report("write", target, "not a regular file");
        return ProfileWriteFailure{Kind::Host, target, "Not a regular file"};
    }
    if (exists)
        if (auto problem = WriteProblem(target, status)) return fail("write", target, problem);
    RemoveStaleTemporaries(target);

    const std::string* old = nullptr;
    auto current = load(target, error, &old);
    // A file that cannot be read must not be replaced by what little we know.
    if (!current) return fail("read", target, error);

    std::optional<IniDocument> document = produce(current);
    if (!document) return ProfileWriteFailure{Kind::Refused, target, "refused"};
    std::string text = document->text();
    // Unchanged text counts as success without touching the disk. For a missing file the old text
    // is empty, so an empty result creates nothing.
    if (text == *old) return std::nullopt;

    // The mask drops the file type and keeps the permission bits: 0100644 becomes 0644.
    mode_t mode = exists ? (status.st_mode & 07777) : 0600;
    if (auto failure = ReplaceFile(target, text, mode)) return fail("write", target, failure);
    ++replacements_;
    // Kept as the bytes now on disk; the next call still reads them to make sure.
    cache_.insert_or_assign(
        target, Cached{Identity{}, false, std::make_shared<const IniDocument>(std::move(*document)),
                       std::move(text)});
    return std::nullopt;
}

}  // namespace glimra
