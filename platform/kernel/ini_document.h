// An initialisation file held as its lines, read and edited the way Windows did,
// keeping every byte that an edit does not touch.
//
// Lines: `[name]` starts a section (text after the `]` is kept and ignored);
// `key=value` is an entry of the section above it; a line whose first non-blank
// character is `;` is a comment; anything else is text that is kept and never
// read. Names and values are trimmed of blanks (spaces and tabs), names compare
// without regard to case (the AnsiUpper rule), and where a section or a key stands
// twice the first one counts. Entries before the first section belong to none. A
// UTF-8 byte-order mark at the very start is kept and otherwise skipped.
//
// Edits: a changed value replaces only the old value's text in its line. A new
// entry goes after the last entry or kept text line of its section, so that the
// comments and blank lines that end the section stay below it; in a section with
// neither it goes right under the header. A new section goes at the end, after a
// blank line. New lines take the file's line ending (that of its first line end;
// LF when it has none), and a file whose last line has no line end still ends
// that way after an addition. A removal takes exactly the bytes of the lines it
// removes, line ends of the lines around them included as they were.
//
// Lookups are answered from an index built on the first one after an edit, so that
// reading every key of a large file costs one pass over it, not one a key. A new value
// for a key that exists keeps the index, so rewriting every key costs one pass too.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimra {

class IniDocument {
public:
    IniDocument() = default;
    explicit IniDocument(std::string_view text);

    // The document as bytes; for an unedited document, exactly the text it was made of.
    std::string text() const;

    // The value of `key` in `section`, with one pair of enclosing quotes (double or
    // single) removed, as Windows read it; nullopt when either is missing.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    // Whether that value stood in the line inside the pair of quotes that value() removes;
    // false when either is missing. What was written quoted and what was written bare
    // with quotes of its own read the same; this tells them apart.
    bool valueQuoted(std::string_view section, std::string_view key) const;
    bool hasSection(std::string_view section) const;
    // The section's keys in file order, each as first spelled; empty for a missing section.
    std::vector<std::string> keys(std::string_view section) const;
    std::vector<std::string> sections() const;

    // Sets `key` in `section` to `value`, adding the key or the section when missing.
    // The value is written as given, except one that a reader trimming blanks and
    // removing one pair of enclosing quotes would not read back as given (blanks at
    // either end, or enclosing quotes of its own): that one is written inside one
    // more pair of double quotes. Refuses, and changes nothing, a name that could
    // not be read back as written: a section that is empty or holds `]`, a key that
    // is empty, holds `=` or starts with `[` or `;`, or any text with a line break.
    bool setValue(std::string_view section, std::string_view key, std::string_view value);
    // Whether setValue takes these, whatever the document holds.
    static bool accepts(std::string_view section, std::string_view key, std::string_view value);
    // Removes the first entry of `key` in `section`; nothing happens when it is missing.
    void removeKey(std::string_view section, std::string_view key);
    // Removes the first section of that name with every line up to the next section.
    // When it ran to the end of the file, the blank lines above it go too.
    void removeSection(std::string_view section);

private:
    struct Line {
        std::string text;
        std::string ending;  // "\n", "\r\n", or "" for a last line without one
    };
    struct Range {
        std::size_t header;
        std::size_t end;  // one past its last line
    };

    std::optional<Range> findSection(std::string_view name) const;
    std::optional<std::size_t> findKey(const Range& range, std::string_view key) const;
    // The trimmed value as it stands in the line, quotes and all.
    std::optional<std::string_view> rawValue(std::string_view section, std::string_view key) const;
    std::string fileEnding() const;
    void insertAfter(std::size_t index, std::string text);
    void appendSection(std::string_view section, std::string entry);
    // The first entry of each key in the first section of each name, by folded names.
    struct Index;
    const Index& index() const;

    std::vector<Line> lines_;
    mutable std::shared_ptr<const Index> index_;  // dropped by every edit
};

}  // namespace glimra
