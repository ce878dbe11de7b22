// The texts of a list box, in the order the list shows them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace glimra {

class ListItems {
public:
    int count() const { return static_cast<int>(texts_.size()); }
    bool valid(int index) const { return index >= 0 && index < count(); }
    const std::string& at(int index) const { return texts_[static_cast<std::size_t>(index)]; }

    // In lstrcmpi order, after the entries equal to it; answers its index.
    int insertSorted(std::string_view text);
    // At `index`, or at the end for -1 or an index past the end; answers its index.
    int insertAt(int index, std::string_view text);
    void erase(int index);
    void clear() { texts_.clear(); }

    // The first entry after `after` (-1 or out of range: from the top) that begins with
    // `prefix` in any letter case, searching on from the top past the end and ending
    // with `after` itself; -1 when none does.
    int findPrefix(int after, std::string_view prefix) const;

private:
    std::vector<std::string> texts_;
};

}  // namespace glimra
