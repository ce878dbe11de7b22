// The rasterisers of the one face, by pixel size and weight, made when first asked for.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "gdi/text/rasteriser.h"

namespace glimra::text {

// The 8-point dialog size at 96 dots an inch.
constexpr int DialogPixelSize = 11;
// Captions: a bold rendering of the same face, about the Windows 3.1 16-pixel cell.
constexpr int CaptionPixelSize = 13;

// Pixels to the em for a size in points at 96 dots an inch, rounded.
constexpr int PixelSizeOfPoints(int points) { return (points * 96 + 36) / 72; }

class FontCache {
public:
    // Finds the face files and opens the dialog size, so that a missing font is known
    // before anything is drawn (std::runtime_error with the package to install).
    FontCache();
    Rasteriser& face(int pixelSize, bool bold);

private:
    std::string regularFile_;
    std::string boldFile_;
    std::map<std::pair<int, bool>, std::unique_ptr<Rasteriser>> faces_;
};

}  // namespace glimra::text
