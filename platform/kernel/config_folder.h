// The config folder plays the Windows directory; it is made on first need.
#pragma once

#include <filesystem>
#include <system_error>

namespace glimra {

// Makes `folder` and any missing parents. A folder made here is readable by its
// owner only, as it keeps the scrambled password; one that exists is left as it is.
std::error_code EnsureFolder(const std::filesystem::path& folder);

}  // namespace glimra
