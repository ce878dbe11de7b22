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
// every glyph is drawn where the pen stands, to an eighth of a pixel, so that rounding
// never adds up along a line nor opens a gap inside a word.
constexpr int SubPixels = 64;
constexpr int Phases = 8;
using AdvanceOf = std::function<int(unsigned char)>;
constexpr int WholePixels(int subPixels) { return (subPixels + SubPixels / 2) / SubPixels; }

// Where a pen position (sixty-fourths of a pixel, not negative) draws a glyph: from the
// whole pixel `pixel`, its outline moved right by `phase` eighths of a pixel.
struct PenPlace {
    int pixel = 0;
    int phase = 0;
};
constexpr PenPlace PlaceOf(int pen) {
    const int eighths = (pen + SubPixels / Phases / 2) / (SubPixels / Phases);
    return {eighths / Phases, eighths % Phases};
}

// How far a glyph drawn at `phase` reaches right of its whole pixel: its ink, or its
// advance rounded where that is further.
using ReachOf = std::function<int(unsigned char, int phase)>;

// The width of a line in whole pixels: up to where its last glyph is drawn, plus that
// glyph's reach, so that no ink passes the end.
int TextWidth(std::string_view text, const AdvanceOf& advance, const ReachOf& reach);

// Lines as DrawText makes them. A single-line text is one line whatever it holds. Else a
// line feed (with an optional CR before it) ends a line, and with `wordBreak` a line also
// ends at the last blank before the text would pass `width`; a word wider than `width`
// stays whole on a line of its own. The blanks at a break are dropped.
std::vector<LineSpan> BreakLines(std::string_view text, bool singleLine, bool wordBreak, int width,
                                 const AdvanceOf& advance);

}  // namespace glimra::text
