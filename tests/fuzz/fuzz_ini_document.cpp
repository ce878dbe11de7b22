// The initialisation-file document on any text and any edit. The input is an operation
// byte, then section, key and value each ended by a zero byte, then the file. Checked
// against a plain reading of the file, line by line, where the first duplicate counts:
// every text reads back as it was; a written key reads back, and is said to be quoted
// exactly when its line has the quotes that the reading removes; a value changes only its
// own line, an added line takes none of the old bytes, a removal takes one run of them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "kernel/ansi_text.h"
#include "kernel/ini_document.h"

namespace {

using namespace glimra;

std::string_view Trim(std::string_view text) {
    auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

struct Entry {
    std::size_t begin;  // the line, its line end included
    std::size_t end;
    std::string value;
    bool quoted;  // the value stood in the pair of quotes that the reading removed
};

// The first entry of `key` in the first section named `section`.
std::optional<Entry> FirstEntry(std::string_view text, std::string_view section,
                                std::string_view key) {
    section = Trim(section);
    key = Trim(key);
    bool inSection = false, sectionSeen = false;
    for (std::size_t begin = 0; begin < text.size();) {
        std::size_t newline = text.find('\n', begin);
        std::size_t end = newline == std::string_view::npos ? text.size() : newline + 1;
        std::string_view line =
            text.substr(begin, (newline == std::string_view::npos ? end : newline) - begin);
        if (newline != std::string_view::npos && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (begin == 0 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
        std::string_view lead = line.substr(std::min(line.size(), line.find_first_not_of(" \t")));
        if (!lead.empty() && lead[0] == '[' && lead.find(']') != std::string_view::npos) {
            if (sectionSeen) return std::nullopt;
            inSection = AnsiEqualNoCase(Trim(lead.substr(1, lead.find(']') - 1)), section);
            sectionSeen = inSection;
        } else if (inSection && !lead.empty() && lead[0] != ';' && lead[0] != '[') {
            auto equals = lead.find('=');
            if (equals != std::string_view::npos && !Trim(lead.substr(0, equals)).empty() &&
                AnsiEqualNoCase(Trim(lead.substr(0, equals)), key)) {
                std::string_view raw = Trim(lead.substr(equals + 1));
                bool quoted =
                    raw.size() >= 2 && (raw[0] == '"' || raw[0] == '\'') && raw.back() == raw[0];
                if (quoted) raw = raw.substr(1, raw.size() - 2);
                return Entry{begin, end, std::string(raw), quoted};
            }
        }
        begin = end;
    }
    return std::nullopt;
}

// The bytes of `before` that `after` replaced: after = before with [at, at + removed)
// replaced by `added` bytes.
struct Change {
    std::size_t at;
    std::size_t removed;
    std::size_t added;
};

Change Difference(std::string_view before, std::string_view after) {
    std::size_t common = std::min(before.size(), after.size());
    std::size_t prefix = 0;
    while (prefix < common && before[prefix] == after[prefix]) ++prefix;
    std::size_t suffix = 0;
    while (suffix < common - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    return {prefix, before.size() - prefix - suffix, after.size() - prefix - suffix};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    if (input.empty()) return 0;
    int operation = static_cast<unsigned char>(input[0]) % 3;
    input.remove_prefix(1);
    std::string_view fields[3];
    for (auto& field : fields) {
        auto zero = input.find('\0');
        if (zero == std::string_view::npos) return 0;
        field = input.substr(0, zero);
        input.remove_prefix(zero + 1);
    }
    auto [section, key, value] = fields;
    const std::string before(input);

    IniDocument document(before);
    FuzzCheck(document.text() == before, "a text reads back byte for byte", before);
    auto first = FirstEntry(before, section, key);
    auto found = document.value(section, key);
    FuzzCheck(found.has_value() == first.has_value() && (!found || *found == first->value),
              "a value is that of the first key of the first section", before);
    FuzzCheck(document.valueQuoted(section, key) == (first && first->quoted),
              "a value is said to be quoted exactly when its line has the quotes", before);

    switch (operation) {
    case 0: {
        if (!document.setValue(section, key, value)) {
            FuzzCheck(document.text() == before, "a refused write changes nothing", before);
            break;
        }
        std::string after = document.text();
        FuzzCheck(IniDocument(after).value(section, key) == std::string(value),
                  "a written key reads back", after);
        auto written = FirstEntry(after, section, key);
        FuzzCheck(written && written->value == value, "the first duplicate is the one written",
                  after);
        FuzzCheck(IniDocument(after).valueQuoted(section, key) == written->quoted,
                  "a written value is said to be quoted exactly when its line has the quotes",
                  after);
        Change change = Difference(before, after);
        FuzzCheck(std::string_view(before).substr(change.at, change.removed).find('\n') ==
                      std::string_view::npos,
                  "a write keeps every other line", after);
        break;
    }
    case 1: {
        document.removeKey(section, key);
        std::string after = document.text();
        std::string expected =
            first ? before.substr(0, first->begin) + before.substr(first->end) : before;
        FuzzCheck(after == expected, "a removal takes exactly the first key's line", after);
        break;
    }
    default: {
        document.removeSection(section);
        std::string after = document.text();
        Change change = Difference(before, after);
        FuzzCheck(change.added == 0, "a removed section leaves the other bytes as they were",
                  after);
        FuzzCheck((change.removed > 0) == IniDocument(before).hasSection(section),
                  "a section that is there is removed, one that is not removes nothing", after);
        break;
    }
    }
    return 0;
}
