/*
 * Gives a name its place in a growing list plus FirstValue; names are never removed or reordered,
 * so a value stays good for the object's life.
 */
#include "user/message_atoms.h"

#include "kernel/ansi_text.h"

namespace glimra {

namespace {
constexpr unsigned FirstValue = 0xC000;
// 16384 values, ending at 0xFFFF.
constexpr std::size_t Capacity = 0x10000 - FirstValue;
}  // namespace

UINT MessageAtoms::registerName(LPCSTR name) {
    if (name == nullptr || *name == '\0') return 0;
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (AnsiEqualNoCase(names_[i], name)) return static_cast<UINT>(FirstValue + i);
    if (names_.size() >= Capacity) return 0;
    names_.emplace_back(name);
    return static_cast<UINT>(FirstValue + names_.size() - 1);
}

}  // namespace glimra
