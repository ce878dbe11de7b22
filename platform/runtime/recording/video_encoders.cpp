/*
 * Finds the encoders' library on disk, loads it and makes encoders through its one entry point.
 * The first call of MakeVideoEncoder runs the search and keeps the outcome, good or bad, in a
 * static that later calls share. A failed load travels as text and becomes a VideoError only
 * there.
 */
#include "runtime/recording/video_encoders.h"

#include <dlfcn.h>

#include <mutex>
#include <string>
#include <system_error>
#include <vector>

namespace glimra {

namespace {

// Earlier folders win. For a binary at /opt/g/bin/glimra the first two are /opt/g/bin and
// /opt/g/lib/glimra; if the link cannot be read, only the configured ones remain.
std::vector<std::filesystem::path> LibraryFolders() {
    std::vector<std::filesystem::path> folders;
    std::error_code noExe;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", noExe);
    if (!noExe) {
        folders.push_back(exe.parent_path());
        // An installed binary moved with its prefix.
        folders.push_back(exe.parent_path().parent_path() / "lib" / "glimra");
    }
    folders.emplace_back(GLIMRA_LIB_DIR);
    folders.emplace_back(GLIMRA_BUILD_LIB_DIR);
    return folders;
}

// The library's entry point, or what kept it from loading. Loaded once and kept for the
// life of the process: encoders made from it run its code.
struct Loaded {
    MakeVideoEncoderEntry* make = nullptr;
    std::string why;
};

Loaded Load() {
    Loaded loaded;
    for (const std::filesystem::path& folder : LibraryFolders()) {
        const std::filesystem::path file = folder / VideoEncoderLibraryName;
        std::error_code ec;
        // The first folder that has the file decides: if that copy fails to load, later folders
        // are not tried.
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        // RTLD_NOW makes an unresolved function fail here, with a reason to report, not in
        // mid-recording.
        void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            loaded.why = dlerror();
            return loaded;
        }
        loaded.make =
            reinterpret_cast<MakeVideoEncoderEntry*>(dlsym(library, MakeVideoEncoderEntryName));
        if (loaded.make == nullptr)
            loaded.why = file.string() + " has no " + MakeVideoEncoderEntryName;
        return loaded;
    }
    loaded.why = std::string(VideoEncoderLibraryName) + " is not installed beside glimra or in " +
                 GLIMRA_LIB_DIR;
    return loaded;
}

}  // namespace

std::unique_ptr<VideoEncoder> MakeVideoEncoder(const PendingFile& file, VideoFormat format,
                                               int width, int height, int fps) {
    static const Loaded loaded = Load();
    if (loaded.make == nullptr)
        throw VideoError("the video encoders cannot be loaded: " + loaded.why);
    return std::unique_ptr<VideoEncoder>(loaded.make(file, format, width, height, fps));
}

}  // namespace glimra
