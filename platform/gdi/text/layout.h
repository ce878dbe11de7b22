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

// Advances are in sixty-fourths of a pixel: the pen moves by each glyph's true width and
// every glyph lands on the nearest whole pixel, so that rounding does not add up along a
// line.
constexpr int SubPixels = 64;
using AdvanceOf = std::function<int(unsigned char)>;
constexpr int WholePixels(int subPixels) { return (subPixels + SubPixels / 2) / SubPixels; }

// The width of a line in whole pixels: up to where its last glyph lands, plus that glyph's
// own whole width (`glyphWidth`), so that no ink passes the end.
int TextWidth(std::string_view text, const AdvanceOf& advance, const AdvanceOf& glyphWidth);

// Lines as DrawText makes them. A single-line text is one line whatever it holds. Else a
// line feed (with an optional CR before it) ends a line, and with `wordBreak` a line also
// ends at the last blank before the text would pass `width`; a word wider than `width`
// stays whole on a line of its own. The blanks at a break are dropped.
std::vector<LineSpan> BreakLines(std::string_view text, bool singleLine, bool wordBreak, int width,
                                 const AdvanceOf& advance);

}  // namespace glimra::text
