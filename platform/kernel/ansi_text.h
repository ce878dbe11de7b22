// The Windows character set's letter case, shared by the text helpers and the
// initialisation-file service so that both fold names the same way.
#pragma once

#include <string_view>

namespace glimra {

// a-z and 0xE0-0xFE except 0xF7 (the division sign) move down by 0x20; the
// character set has no capital for 0xFF, so it stays.
constexpr unsigned char AnsiUpperByte(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 0x20);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 0x20);
    return c;
}

// Both texts folded by AnsiUpperByte, compared byte by byte as unsigned bytes:
// negative, zero or positive.
int AnsiCompareNoCase(std::string_view a, std::string_view b);

inline bool AnsiEqualNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && AnsiCompareNoCase(a, b) == 0;
}

}  // namespace glimra
