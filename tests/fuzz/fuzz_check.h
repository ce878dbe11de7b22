// What a fuzz target does when a property fails: names it and stops, so that the fuzzer
// keeps the input.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace glimra {

inline void FuzzCheck(bool holds, const char* property, std::string_view detail = {}) {
    if (holds) return;
    std::fprintf(stderr, "property failed: %s: %.*s\n", property, static_cast<int>(detail.size()),
                 detail.data());
    std::abort();
}

// One line for a terminal: not empty, and no control character (a tab is fine).
inline bool IsOneLine(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t') || byte == 0x7F) return false;
    }
    return true;
}

}  // namespace glimra
