#include "kernel/config_folder.h"

namespace glimra {

std::error_code EnsureFolder(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::is_directory(folder, error)) return {};
    if (folder.has_parent_path()) {
        fs::create_directories(folder.parent_path(), error);
        if (error) return error;
    }
    if (fs::create_directory(folder, error)) {
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
        return error;
    }
    // Another process may have made it meanwhile; or the name is taken by a file.
    std::error_code ignored;
    if (fs::is_directory(folder, ignored)) return {};
    if (!error || error == std::errc::file_exists)
        return std::make_error_code(std::errc::not_a_directory);
    return error;
}

}  // namespace glimra
