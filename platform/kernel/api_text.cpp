// Text helpers of the Windows character set. A null text reads as the empty text,
// so that a careless caller gets a sound answer instead of a crash.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "kernel/ansi_text.h"
#include "win31/kernel.h"

namespace {

std::string_view View(LPCSTR text) { return text == nullptr ? std::string_view() : text; }

}  // namespace

int lstrcmpi(LPCSTR a, LPCSTR b) { return glimra::AnsiCompareNoCase(View(a), View(b)); }

int lstrcmp(LPCSTR a, LPCSTR b) {
    // std::string_view compares through char_traits<char>, which orders as unsigned bytes.
    int order = View(a).compare(View(b));
    return (order > 0) - (order < 0);
}

int lstrlen(LPCSTR text) { return static_cast<int>(View(text).size()); }

LPSTR lstrcpy(LPSTR to, LPCSTR from) {
    if (to == nullptr) return nullptr;
    std::string_view source = View(from);
    if (!source.empty()) std::memmove(to, source.data(), source.size());
    to[source.size()] = '\0';
    return to;
}

LPSTR lstrcat(LPSTR to, LPCSTR from) {
    if (to == nullptr) return nullptr;
    lstrcpy(to + std::strlen(to), from);
    return to;
}

LPSTR AnsiUpper(LPSTR text) {
    auto value = reinterpret_cast<std::uintptr_t>(text);
    if ((value >> 16) == 0) {
        // A single character travels in the low byte in place of the pointer.
        auto upper = glimra::AnsiUpperByte(static_cast<unsigned char>(value & 0xFF));
        return reinterpret_cast<LPSTR>(static_cast<std::uintptr_t>(upper));
    }
    for (char* c = text; *c != '\0'; ++c)
        *c = static_cast<char>(glimra::AnsiUpperByte(static_cast<unsigned char>(*c)));
    return text;
}
