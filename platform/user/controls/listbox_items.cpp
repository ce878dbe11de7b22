/*
 * Holds the entry texts in one vector whose positions are the list's indices, so an insertion or
 * erasure shifts the index of each later entry.
 */
#include "user/controls/listbox_items.h"

#include <algorithm>

#include "kernel/ansi_text.h"

namespace glimra {

int ListItems::insertSorted(std::string_view text) {
    // The binary search counts on the texts already standing in this order, which insertAt does
    // not keep.
    auto at = std::upper_bound(
        texts_.begin(), texts_.end(), text,
        [](std::string_view a, const std::string& b) { return AnsiCompareNoCase(a, b) < 0; });
    auto placed = texts_.emplace(at, text);
    return static_cast<int>(placed - texts_.begin());
}

int ListItems::insertAt(int index, std::string_view text) {
    if (!valid(index)) index = count();
    texts_.emplace(texts_.begin() + index, text);
    return index;
}

void ListItems::erase(int index) {
    if (valid(index)) texts_.erase(texts_.begin() + index);
}

int ListItems::findPrefix(int after, std::string_view prefix) const {
    int n = count();
    if (n == 0) return -1;
    int start = valid(after) ? after + 1 : 0;
    for (int step = 0; step < n; ++step) {
        // The remainder wraps the search: with 4 entries and `after` 2, it tries 3, 0, 1 and then
        // 2.
        int i = (start + step) % n;
        const std::string& t = at(i);
        if (t.size() >= prefix.size() &&
            AnsiCompareNoCase(std::string_view(t).substr(0, prefix.size()), prefix) == 0)
            return i;
    }
    return -1;
}

}  // namespace glimra
