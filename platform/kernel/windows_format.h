// The formatter behind wsprintf.
#pragma once

#include <cstdarg>
#include <cstddef>

namespace glimra {

// Windows capped wsprintf's output at 1024 bytes, terminating zero included.
constexpr std::size_t kWindowsFormatCap = 1024;

// Formats as wsprintf does into `out` (at least kWindowsFormatCap bytes) and
// returns the number of characters stored, not counting the terminating zero.
//
// Conversions: %d %i (signed 16-bit), %u (unsigned 16-bit), %x %X (16-bit hex),
// the same with l for 32-bit arguments (h is accepted as the short form), %s, %c
// and %%. Flags '-' (left-align), '0' (zero padding), '#' (0x or 0X before hex),
// a decimal width and a precision (the least number of digits; the most characters
// of a %s). A short argument is read as an int and cut to 16 bits, so %u of -1 is
// 65535 and %d of 40000 is -25536. Readings for bad input: a null %s prints
// "(null)", a %c of zero stores nothing, an unknown conversion character is copied
// as it stands, and a lone % at the end is dropped.
int FormatWindows(char* out, const char* format, std::va_list args);

}  // namespace glimra
