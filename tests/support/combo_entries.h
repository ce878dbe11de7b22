// The entries of a combo box's list, as CB_GETLBTEXT reads them, in their order.
#pragma once

#include <string>
#include <vector>

#include <win31.h>

namespace glimra::testing {

inline std::vector<std::string> ComboEntries(HWND combo) {
    std::vector<std::string> entries;
    const int count = static_cast<int>(SendMessage(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        const auto index = static_cast<WPARAM>(i);
        std::string entry(
            static_cast<std::size_t>(SendMessage(combo, CB_GETLBTEXTLEN, index, 0)) + 1, '\0');
        SendMessage(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(entry.data()));
        entry.resize(entry.find('\0'));
        entries.push_back(entry);
    }
    return entries;
}

}  // namespace glimra::testing
