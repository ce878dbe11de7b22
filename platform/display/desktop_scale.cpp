/*
 * Reduces a desktop's density hints to one whole-number scale. DesktopScale tries the hints in
 * turn and returns at the first usable one, so a missing, malformed or too small hint falls
 * through to the next. Text hints are trimmed and must parse to their last character.
 */
#include "display/desktop_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace glimra {

namespace {

constexpr double BaseDpi = 96;
// From this on a desktop is a dense one, which doubles at least: 120 dpi is a larger
// font, not a doubled screen.
constexpr double DenseDpi = 144;
constexpr long DenseScale = 2;

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The end check refuses trailing text: "2" gives 2, "2.5" and "2x" give none. A number too long
// for a long saturates in strtol and still counts.
std::optional<long> WholeNumber(const std::string& text) {
    const std::string t = Trimmed(text);
    if (t.empty()) return std::nullopt;
    char* end = nullptr;
    const long value = std::strtol(t.c_str(), &end, 10);
    if (end != t.c_str() + t.size()) return std::nullopt;
    return value;
}

// Clamps while still a long, so that a huge value becomes MaxScale instead of wrapping in the cast
// to int.
int Clamped(long scale) { return static_cast<int>(std::clamp<long>(scale, MinScale, MaxScale)); }

}  // namespace

std::optional<double> XftDpi(const std::string& resources) {
    std::optional<double> dpi;
    std::istringstream lines(resources);
    std::string line;
    while (std::getline(lines, line)) {
        const auto colon = line.find(':');
        if (colon == std::string::npos || Trimmed(line.substr(0, colon)) != "Xft.dpi") continue;
        const std::string value = Trimmed(line.substr(colon + 1));
        char* end = nullptr;
        const double read = std::strtod(value.c_str(), &end);
        // A later line with an unusable value leaves an earlier good one standing.
        if (!value.empty() && end == value.c_str() + value.size() && std::isfinite(read) &&
            read > 0)
            dpi = read;
    }
    return dpi;
}

int DesktopScale(const DesktopDensity& density) {
    if (density.gdkScale)
        if (auto scale = WholeNumber(*density.gdkScale); scale && *scale >= 1)
            return Clamped(*scale);
    // 144 / 96 rounds down to 1 and is raised to 2; 288 gives 3; 120 falls through to the output's
    // scale.
    if (density.xResources)
        if (auto dpi = XftDpi(*density.xResources); dpi && *dpi >= DenseDpi)
            return Clamped(std::max(DenseScale, static_cast<long>(std::floor(*dpi / BaseDpi))));
    if (density.outputScale && *density.outputScale >= 1) return Clamped(*density.outputScale);
    return 1;
}

}  // namespace glimra
