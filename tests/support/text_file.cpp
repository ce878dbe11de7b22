/*
 * Both streams are opened in binary mode, so a CRLF passes through unchanged, and each call
 * handles the whole file at once.
 */
#include "text_file.h"

#include <fstream>
#include <sstream>

namespace glimra::testing {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    return text.str();
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace glimra::testing
