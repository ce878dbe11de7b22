/*
 * Works out what DrawText shows: the text without its prefixes, the lines it falls into and how
 * wide a line is. Fonts enter only through the advance and reach callbacks. Line spans and
 * underline positions are both indices, so they agree only when the lines are broken from the
 * stripped text.
 */
#include "gdi/text/layout.h"

namespace glimra::text {

ShownText StripPrefixes(std::string_view text) {
    ShownText shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            shown.text.push_back(text[i]);
            continue;
        }
        if (i + 1 >= text.size()) break;
        ++i;
        // The index is taken before the character is added: "&File && E&xit" becomes "File & Exit"
        // with 0 and 8 underlined.
        if (text[i] != '&') shown.underlined.push_back(shown.text.size());
        shown.text.push_back(text[i]);
    }
    return shown;
}

int TextWidth(std::string_view text, const AdvanceOf& advance, const ReachOf& reach) {
    if (text.empty()) return 0;
    int pen = 0;
    for (char c : text.substr(0, text.size() - 1)) pen += advance(static_cast<unsigned char>(c));
    // A pen at 100 sixty-fourths rounds to 13 eighths, so the last glyph starts at pixel 1, phase
    // 5; a reach of 7 makes the width 8.
    const PenPlace last = PlaceOf(pen);
    return last.pixel + reach(static_cast<unsigned char>(text.back()), last.phase);
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Breaks one paragraph (no line feeds inside) at blanks.
void WrapParagraph(std::string_view text, std::size_t begin, std::size_t end, int width,
                   const AdvanceOf& advance, std::vector<LineSpan>& lines) {
    std::size_t start = begin;
    while (true) {
        // A line begins at its first word, except the paragraph's first line, whose
        // leading blanks are the writer's.
        if (start != begin)
            while (start < end && IsBlank(text[start])) ++start;
        std::size_t lineEnd = start;  // end of the last whole word that fits
        std::size_t pos = start;
        int used = 0;
        bool fitsAll = true;
        while (pos < end) {
            std::size_t wordEnd = pos;
            int wordWidth = 0;
            while (wordEnd < end && IsBlank(text[wordEnd]))
                wordWidth += advance(static_cast<unsigned char>(text[wordEnd++]));
            if (wordEnd == end) break;  // blanks at the end never start a line
            while (wordEnd < end && !IsBlank(text[wordEnd]))
                wordWidth += advance(static_cast<unsigned char>(text[wordEnd++]));
            // The word is measured with the blanks before it. The second test takes a line's first
            // word however wide, so every line moves forward and the loop ends. At width 10, 671
            // sixty-fourths still round to 10 and fit, while 672 do not.
            if (WholePixels(used + wordWidth) > width && lineEnd > start) {
                fitsAll = false;
                break;
            }
            used += wordWidth;
            pos = wordEnd;
            lineEnd = wordEnd;
        }
        if (fitsAll) {
            std::size_t trimmed = end;
            while (trimmed > start && IsBlank(text[trimmed - 1])) --trimmed;
            // An empty or blank paragraph still gives one empty line.
            lines.push_back({start, trimmed});
            return;
        }
        std::size_t trimmed = lineEnd;
        while (trimmed > start && IsBlank(text[trimmed - 1])) --trimmed;
        lines.push_back({start, trimmed});
        start = lineEnd;
    }
}

}  // namespace

std::vector<LineSpan> BreakLines(std::string_view text, bool singleLine, bool wordBreak, int width,
                                 const AdvanceOf& advance) {
    std::vector<LineSpan> lines;
    if (singleLine) {
        lines.push_back({0, text.size()});
        return lines;
    }
    std::size_t begin = 0;
    while (true) {
        std::size_t feed = text.find('\n', begin);
        std::size_t end = feed == std::string_view::npos ? text.size() : feed;
        std::size_t contentEnd = end > begin && text[end - 1] == '\r' ? end - 1 : end;
        if (wordBreak) WrapParagraph(text, begin, contentEnd, width, advance, lines);
        else lines.push_back({begin, contentEnd});
        // Checked after the line is added, so "a\r\n" gives "a" and then an empty line, and an
        // empty text gives one empty line.
        if (feed == std::string_view::npos) break;
        begin = feed + 1;
    }
    return lines;
}

}  // namespace glimra::text
