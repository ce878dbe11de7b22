/*
 * Maps a file name's extension to a recording format, ignoring case.
 */
#include "runtime/recording/video_format.h"

#include <cctype>
#include <string>

namespace glimra {

std::optional<VideoFormat> VideoFormatOf(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    // tolower is undefined for negative values other than EOF, which a plain char may hold.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".webm") return VideoFormat::WebM;
    if (extension == ".mp4") return VideoFormat::Mp4;
    if (extension == ".webp") return VideoFormat::WebP;
    return std::nullopt;
}

}  // namespace glimra
