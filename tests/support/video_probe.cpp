/*
 * Runs ffprobe and ffmpeg and turns their output into values a test can compare. ProbeVideo and
 * DecodeVideoFrame both go through RunTool, which turns a non-zero exit code into an exception
 * with the tool's error text. ProbeVideo parses key=value lines, while DecodeVideoFrame takes raw
 * samples, and two such frames can go to Psnr.
 */
#include "video_probe.h"

#include <cmath>
#include <limits>
#include <map>
#include <sstream>
#include <stdexcept>

#include "run_binary.h"

namespace glimra::testing {

namespace {

RunResult RunTool(const char* tool, const std::vector<std::string>& args) {
    auto result = RunBinary(std::string("/usr/bin/") + tool, args);
    if (result.exitCode != 0)
        throw std::runtime_error(std::string(tool) + " failed: " + result.err);
    return result;
}

}  // namespace

VideoStreamInfo ProbeVideo(const std::filesystem::path& file) {
    auto result = RunTool(
        "ffprobe", {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                    "stream=codec_name,pix_fmt,width,height,nb_read_frames", "-show_entries",
                    "format=duration", "-of", "default=noprint_wrappers=1", file.string()});
    std::map<std::string, std::string> values;
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) {
        auto equals = line.find('=');
        // Splits at the first '=': "width=640" is stored as "640" under "width". A line without
        // one is skipped.
        if (equals != std::string::npos) values[line.substr(0, equals)] = line.substr(equals + 1);
    }
    VideoStreamInfo info;
    // A missing key throws from at(), and text such as "N/A" from the number conversions; both end
    // as one error showing ffprobe's output.
    try {
        info.codec = values.at("codec_name");
        info.pixels = values.at("pix_fmt");
        info.width = std::stoi(values.at("width"));
        info.height = std::stoi(values.at("height"));
        info.frames = std::stol(values.at("nb_read_frames"));
        info.seconds = std::stod(values.at("duration"));
    } catch (const std::exception&) {
        throw std::runtime_error("ffprobe said: " + result.out);
    }
    return info;
}

std::vector<std::uint8_t> DecodeVideoFrame(const std::filesystem::path& file, int index) {
    // The backslash keeps ffmpeg's filter parser from taking the comma as the start of another
    // filter.
    auto result = RunTool("ffmpeg", {"-v", "error", "-i", file.string(), "-vf",
                                     "select=eq(n\\," + std::to_string(index) + ")", "-frames:v",
                                     "1", "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
    return {result.out.begin(), result.out.end()};
}

double Psnr(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    // Two empty inputs are refused as well, as they have no samples to average over.
    if (a.size() != b.size() || a.empty()) throw std::invalid_argument("PSNR: the sizes differ");
    double squares = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        double d = static_cast<double>(a[i]) - static_cast<double>(b[i]);
        squares += d * d;
    }
    if (squares == 0) return std::numeric_limits<double>::infinity();
    // With every sample off by 1 the mean square is 1, which gives about 48.1 dB.
    return 10 * std::log10(255.0 * 255.0 * static_cast<double>(a.size()) / squares);
}

}  // namespace glimra::testing
