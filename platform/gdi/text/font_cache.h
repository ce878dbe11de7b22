// The rasterisers of the one face, by pixel size and weight, made when first asked for.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "gdi/text/rasteriser.h"

namespace glimra::text {

// Dialog text is bold, as every font a dialog template named was. The 8-point size is
// drawn at 10 pixels to the em: there the bold face has the 13-pixel cell and 6-pixel
// average width that the dialog base units were measured in, so texts fit their controls
// as they did.
constexpr int DialogPixelSize = 10;
// Captions: a bold rendering of the same face, about the Windows 3.1 16-pixel cell.
constexpr int CaptionPixelSize = 13;

// Pixels to the em for a size in points at 96 dots an inch, rounded.
constexpr int PixelSizeOfPoints(int points) { return (points * 96 + 36) / 72; }
// The bold dialog face's pixels to the em for a template's point size: scaled like the
// 8-point size above.
constexpr int DialogPixelSizeOfPoints(int points) {
    return (points * 96 * DialogPixelSize + 36 * PixelSizeOfPoints(8)) /
           (72 * PixelSizeOfPoints(8));
}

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
