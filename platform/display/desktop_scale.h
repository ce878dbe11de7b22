// The whole-number scale a desktop asks of its programs: how many host pixels across one
// emulated pixel takes, so that a 640 x 480 screen is not a postage stamp on a dense
// display.
#pragma once

#include <optional>
#include <string>

namespace glimra {

constexpr int MinScale = 1;
constexpr int MaxScale = 4;

// What the desktop tells of its density, each where it is known.
struct DesktopDensity {
    std::optional<std::string> gdkScale;    // $GDK_SCALE
    std::optional<std::string> xResources;  // the X server's resource string
    std::optional<int> outputScale;         // a Wayland output's integer scale
};

// GDK_SCALE when it is a whole number, else Xft.dpi when it is 144 or more (dpi / 96
// rounded down, at least 2), else the output's scale, else 1; always within MinScale..MaxScale. A
// value that does not read as a number is passed over for the next.
int DesktopScale(const DesktopDensity& density);

// The dots per inch that an X resource string gives Xft.dpi; the last line naming it
// counts, as in the resource database.
std::optional<double> XftDpi(const std::string& resources);

}  // namespace glimra
