/*
 * Splits an initialisation file into lines, then answers lookups and makes edits on those lines,
 * so that joining them gives the file back. Classify decides what a line is, and lookups, listings
 * and edits call it afresh rather than store its result. Values are found through an index built
 * on demand; listings and most edits scan instead. setValue tries an index that is already built,
 * then scans, and turns to insertAfter or appendSection when the key or section is missing. The
 * index holds line numbers, so an edit that moves lines must drop it.
 */
#include "kernel/ini_document.h"

#include <unordered_map>
#include <unordered_set>

#include "kernel/ansi_text.h"

namespace glimra {

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

enum class Kind { Blank, Comment, Section, Entry, Text };

// `name` is a view into the classified line and is good only while that text is unchanged. The
// value is kept as offsets so that setValue can replace just that part.
struct Parsed {
    Kind kind = Kind::Text;
    std::string_view name;       // of a section or an entry
    std::size_t valueBegin = 0;  // an entry's trimmed value, as offsets into the line
    std::size_t valueEnd = 0;
};

std::string_view Trim(std::string_view text) {
    auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

Parsed Classify(std::string_view line, bool firstLine) {
    std::size_t start = firstLine && line.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    Parsed parsed;
    auto lead = line.find_first_not_of(kBlanks, start);
    if (lead == std::string_view::npos) {
        parsed.kind = Kind::Blank;
        return parsed;
    }
    if (line[lead] == ';') {
        parsed.kind = Kind::Comment;
        return parsed;
    }
    // A `[` without a `]` leaves the line as Text, even when it holds an `=`, so it neither ends a
    // section nor counts as an entry.
    if (line[lead] == '[') {
        auto close = line.find(']', lead + 1);
        if (close != std::string_view::npos) {
            parsed.kind = Kind::Section;
            parsed.name = Trim(line.substr(lead + 1, close - lead - 1));
        }
        return parsed;
    }
    auto equals = line.find('=', lead);
    if (equals == std::string_view::npos) return parsed;
    parsed.name = Trim(line.substr(lead, equals - lead));
    if (parsed.name.empty()) return parsed;
    parsed.kind = Kind::Entry;
    auto first = line.find_first_not_of(kBlanks, equals + 1);
    if (first == std::string_view::npos) {
        // An empty value gets an empty range right after the `=`. Setting `v` in `key=  ` gives
        // `key=v  `, whose trailing blanks are trimmed on reading.
        parsed.valueBegin = parsed.valueEnd = equals + 1;
    } else {
        parsed.valueBegin = first;
        parsed.valueEnd = line.find_last_not_of(kBlanks) + 1;
    }
    return parsed;
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// The index compares folded names while the scans use AnsiEqualNoCase, so both must treat case
// alike or they would find different lines.
std::string Folded(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) c = static_cast<char>(AnsiUpperByte(static_cast<unsigned char>(c)));
    return folded;
}

// Section and key joined by a byte that neither can hold.
std::string EntryName(std::string_view section, std::string_view key) {
    return Folded(section) + '\n' + Folded(key);
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsQuote(char c) { return c == '"' || c == '\''; }

// The size test keeps a lone quote from counting as both its own opening and closing one.
bool IsEnclosed(std::string_view value) {
    return value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front();
}

// What the line holds for `value`, so that reading it back gives `value` again.
std::string WrittenForm(std::string_view value) {
    // Blanks at either end would be trimmed on reading, and a pair of quotes removed. So `"a"` is
    // written as `""a""`, which loses one pair and reads as `"a"` again.
    bool outerBlank = !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()));
    if (!outerBlank && !IsEnclosed(value)) return std::string(value);
    return '"' + std::string(value) + '"';
}

}  // namespace

// Holds line numbers and its own strings, no views into the lines, so a copied document can share
// it until either one drops its pointer.
struct IniDocument::Index {
    std::unordered_map<std::string, std::size_t> entries;  // EntryName -> entry line
};

const IniDocument::Index& IniDocument::index() const {
    if (index_) return *index_;
    auto index = std::make_shared<Index>();
    std::unordered_set<std::string> sections;
    std::string section;
    // False at the start, which leaves out entries above the first section. With `[A]`, `[B]`,
    // `[a]`, the third header fails to insert and its entries are skipped.
    bool firstOfName = false;  // the current section is the first of its name
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        Parsed parsed = Classify(lines_[i].text, i == 0);
        if (parsed.kind == Kind::Section) {
            section = Folded(parsed.name);
            firstOfName = sections.insert(section).second;
        } else if (parsed.kind == Kind::Entry && firstOfName) {
            // emplace keeps what is already there, so the first of two equal keys wins.
            index->entries.emplace(section + '\n' + Folded(parsed.name), i);
        }
    }
    index_ = std::move(index);
    return *index_;
}

IniDocument::IniDocument(std::string_view text) {
    while (!text.empty()) {
        auto newline = text.find('\n');
        if (newline == std::string_view::npos) {
            lines_.push_back({std::string(text), ""});
            break;
        }
        // A `\r` counts as part of the line end only right before the `\n`; elsewhere it stays in
        // the text. `a\r\nb` becomes `a` with `\r\n` and `b` with no ending.
        std::size_t contentEnd = newline > 0 && text[newline - 1] == '\r' ? newline - 1 : newline;
        lines_.push_back({std::string(text.substr(0, contentEnd)),
                          std::string(text.substr(contentEnd, newline + 1 - contentEnd))});
        text.remove_prefix(newline + 1);
    }
}

std::string IniDocument::text() const {
    std::string out;
    for (const auto& line : lines_) {
        out += line.text;
        out += line.ending;
    }
    return out;
}

// A scan, not the index: an edit drops the index, and building it again costs more than
// one pass over the lines.
std::optional<IniDocument::Range> IniDocument::findSection(std::string_view name) const {
    name = Trim(name);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        Parsed parsed = Classify(lines_[i].text, i == 0);
        if (parsed.kind != Kind::Section || !AnsiEqualNoCase(parsed.name, name)) continue;
        std::size_t end = i + 1;
        // Blank and comment lines before the next header belong to this section. For `[A]`, `x=1`,
        // an empty line and `[B]`, the range is 0 to 3.
        while (end < lines_.size() && Classify(lines_[end].text, false).kind != Kind::Section)
            ++end;
        return Range{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> IniDocument::findKey(const Range& range, std::string_view key) const {
    key = Trim(key);
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        Parsed parsed = Classify(lines_[i].text, false);
        if (parsed.kind == Kind::Entry && AnsiEqualNoCase(parsed.name, key)) return i;
    }
    return std::nullopt;
}

// The view points into the stored line, so it must be used before the next edit.
std::optional<std::string_view> IniDocument::rawValue(std::string_view section,
                                                      std::string_view key) const {
    const auto& entries = index().entries;
    auto found = entries.find(EntryName(Trim(section), Trim(key)));
    if (found == entries.end()) return std::nullopt;
    std::string_view line = lines_[found->second].text;
    Parsed parsed = Classify(line, false);
    return line.substr(parsed.valueBegin, parsed.valueEnd - parsed.valueBegin);
}

std::optional<std::string> IniDocument::value(std::string_view section,
                                              std::string_view key) const {
    auto raw = rawValue(section, key);
    if (!raw) return std::nullopt;
    if (IsEnclosed(*raw)) return std::string(raw->substr(1, raw->size() - 2));
    return std::string(*raw);
}

bool IniDocument::valueQuoted(std::string_view section, std::string_view key) const {
    auto raw = rawValue(section, key);
    return raw && IsEnclosed(*raw);
}

bool IniDocument::hasSection(std::string_view section) const {
    return findSection(section).has_value();
}

std::vector<std::string> IniDocument::keys(std::string_view section) const {
    std::vector<std::string> names;
    auto range = findSection(section);
    if (!range) return names;
    for (std::size_t i = range->header + 1; i < range->end; ++i) {
        Parsed parsed = Classify(lines_[i].text, false);
        if (parsed.kind != Kind::Entry) continue;
        bool seen = false;
        for (const auto& name : names) seen = seen || AnsiEqualNoCase(name, parsed.name);
        if (!seen) names.emplace_back(parsed.name);
    }
    return names;
}

// A repeated section is listed once, though only the entries of its first occurrence can be looked
// up.
std::vector<std::string> IniDocument::sections() const {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        Parsed parsed = Classify(lines_[i].text, i == 0);
        if (parsed.kind != Kind::Section) continue;
        bool seen = false;
        for (const auto& name : names) seen = seen || AnsiEqualNoCase(name, parsed.name);
        if (!seen) names.emplace_back(parsed.name);
    }
    return names;
}

std::string IniDocument::fileEnding() const {
    for (const auto& line : lines_)
        if (!line.ending.empty()) return line.ending;
    return "\n";
}

// Lines after `index` move down by one, so the caller must have dropped the index. The file's
// ending is taken before the line above is changed.
void IniDocument::insertAfter(std::size_t index, std::string text) {
    std::string ending = fileEnding();
    Line line{std::move(text), ending};
    if (lines_[index].ending.empty()) {
        // The last line had no line end: it gets one, and the new last line goes without.
        lines_[index].ending = ending;
        line.ending.clear();
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index) + 1, std::move(line));
}

void IniDocument::appendSection(std::string_view section, std::string entry) {
    std::string ending = fileEnding();
    bool openEnd = false;
    if (!lines_.empty()) {
        // This reference must not be used after the push_back below, which may move the lines.
        Line& last = lines_.back();
        if (last.ending.empty()) {
            last.ending = ending;
            openEnd = true;
        }
        // Passing true for a single line makes a file of only a byte-order mark count as blank.
        // `a=1` without a line end becomes `a=1`, an empty line, `[B]` and `k=v`, again without
        // one.
        if (Classify(last.text, lines_.size() == 1).kind != Kind::Blank)
            lines_.push_back({"", ending});
    }
    lines_.push_back({"[" + std::string(section) + "]", ending});
    lines_.push_back({std::move(entry), openEnd ? "" : ending});
}

// Names are trimmed before the checks, as they are when read. A value may hold `=`, since Classify
// splits at the first one, which the key cannot contain.
bool IniDocument::accepts(std::string_view section, std::string_view key, std::string_view value) {
    section = Trim(section);
    key = Trim(key);
    if (section.empty() || section.find(']') != std::string_view::npos || HasLineBreak(section))
        return false;
    if (key.empty() || key.find('=') != std::string_view::npos || key.front() == '[' ||
        key.front() == ';' || HasLineBreak(key))
        return false;
    return !HasLineBreak(value);
}

bool IniDocument::setValue(std::string_view section, std::string_view key, std::string_view value) {
    if (!accepts(section, key, value)) return false;
    section = Trim(section);
    key = Trim(key);

    std::string written = WrittenForm(value);
    auto replaceValue = [&](std::string& line) {
        Parsed parsed = Classify(line, false);
        line.replace(parsed.valueBegin, parsed.valueEnd - parsed.valueBegin, written);
    };
    // A new value moves no line and renames nothing, so an index already built still
    // holds, and finds the line without a scan: rewriting every key costs one pass.
    if (index_) {
        // A miss here still goes on to the scan, which tells a missing key from a missing section.
        auto found = index_->entries.find(EntryName(section, key));
        if (found != index_->entries.end()) {
            replaceValue(lines_[found->second].text);
            return true;
        }
    }
    std::string entry = std::string(key) + "=" + written;
    auto range = findSection(section);
    index_.reset();
    if (!range) {
        appendSection(section, std::move(entry));
        return true;
    }
    if (auto index = findKey(*range, key)) {
        replaceValue(lines_[*index].text);
        return true;
    }
    // Starts at the header for a section with no entries or text. With `[A]`, `x=1`, `; note`, the
    // anchor ends at `x=1` and the new entry goes above the note.
    std::size_t anchor = range->header;
    for (std::size_t i = range->header + 1; i < range->end; ++i) {
        Kind kind = Classify(lines_[i].text, false).kind;
        if (kind == Kind::Entry || kind == Kind::Text) anchor = i;
    }
    insertAfter(anchor, std::move(entry));
    return true;
}

// A later entry of the same key, if there is one, becomes the first and is what value() then
// returns.
void IniDocument::removeKey(std::string_view section, std::string_view key) {
    auto range = findSection(section);
    if (!range) return;
    auto index = findKey(*range, key);
    if (!index) return;
    index_.reset();
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*index));
}

void IniDocument::removeSection(std::string_view section) {
    auto range = findSection(section);
    if (!range) return;
    std::size_t begin = range->header;
    if (range->end == lines_.size())
        while (begin > 0 && Classify(lines_[begin - 1].text, begin == 1).kind == Kind::Blank)
            --begin;
    index_.reset();
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(begin),
                 lines_.begin() + static_cast<std::ptrdiff_t>(range->end));
}

}  // namespace glimra
