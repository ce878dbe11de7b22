// Whole files as the tests write and check them: bytes in, bytes out, no line-end changes.
#pragma once

#include <filesystem>
#include <string>

namespace glimra::testing {

// The file's bytes; a file that is not there reads as "".
std::string ReadText(const std::filesystem::path& path);
// Replaces the file with `text`.
void WriteText(const std::filesystem::path& path, const std::string& text);

}  // namespace glimra::testing
