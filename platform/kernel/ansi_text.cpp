/*
 * Orders two texts by their case-folded bytes; when one is the beginning of the other, the shorter
 * comes first, so "ab" sorts before "ABC".
 */
#include "kernel/ansi_text.h"

#include <algorithm>

namespace glimra {

int AnsiCompareNoCase(std::string_view a, std::string_view b) {
    std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        int x = AnsiUpperByte(static_cast<unsigned char>(a[i]));
        int y = AnsiUpperByte(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

}  // namespace glimra
