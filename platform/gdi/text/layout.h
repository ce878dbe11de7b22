// Where DrawText's characters go: the `&` prefixes and the breaking into lines, apart
// from any font or device so that the rules can be checked on their own.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace glimra::text {

// A text with its prefixes taken out: `&x` shows x underlined, `&&` shows one `&`, and a
// lone `&` at the end shows nothing.
struct ShownText {
    std::string text;
    std::vector<std::size_t> underlined;  // indices into text, increasing
};
ShownText StripPrefixes(std::string_view text);

// One line of shown text: [begin, end), without the blanks or line feed that ended it.
struct LineSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
};

using AdvanceOf = std::function<int(unsigned char)>;

int TextWidth(std::string_view text, const AdvanceOf& advance);

// Lines as DrawText makes them. A single-line text is one line whatever it holds. Else a
// line feed (with an optional CR before it) ends a line, and with `wordBreak` a line also
// ends at the last blank before the text would pass `width`; a word wider than `width`
// stays whole on a line of its own. The blanks at a break are dropped.
std::vector<LineSpan> BreakLines(std::string_view text, bool singleLine, bool wordBreak,
                                 int width, const AdvanceOf& advance);

}  // namespace glimra::text
