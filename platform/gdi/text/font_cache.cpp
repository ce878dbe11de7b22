/*
 * Builds a rasteriser on the first request for its size and weight and keeps it, so returned
 * references last as long as the cache.
 */
#include "gdi/text/font_cache.h"

#include <algorithm>

#include "gdi/text/font_file.h"

namespace glimra::text {

FontCache::FontCache() : regularFile_(FindFontFile(false)), boldFile_(FindFontFile(true)) {
    face(DialogPixelSize, true);
}

Rasteriser& FontCache::face(int pixelSize, bool bold) {
    // Clamped before the lookup, so sizes 1 and 4 share one entry.
    pixelSize = std::clamp(pixelSize, 4, 200);
    auto& slot = faces_[{pixelSize, bold}];
    if (!slot)
        slot = std::make_unique<Rasteriser>(
            bold ? boldFile_ : regularFile_, pixelSize,
            bold ? Rasteriser::Weight::Bold : Rasteriser::Weight::Regular);
    return *slot;
}

}  // namespace glimra::text
