// The exit codes are written once, in ExitCodeTable: --help prints it, and the manual page
// and the README must list the same codes, no more and no fewer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "options.h"
#include "runtime/exit_code.h"

namespace glimra {
namespace {

const std::filesystem::path SourceData = GLIMRA_SOURCE_DATA_DIR;

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    EXPECT_TRUE(in) << file;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::set<int> TableCodes() {
    std::set<int> codes;
    for (const ExitCodeFact& code : ExitCodeTable) codes.insert(ExitStatus(code.value));
    return codes;
}

// Every number in the manual page's EXIT STATUS section, but for those in parentheses,
// which are examples (the signals' codes).
std::set<int> ManPageCodes(const std::string& page) {
    const std::size_t begin = page.find(".SH EXIT STATUS");
    EXPECT_NE(begin, std::string::npos) << "the manual page has no EXIT STATUS section";
    if (begin == std::string::npos) return {};
    const std::size_t end = page.find("\n.SH", begin + 1);
    std::string section;
    int depth = 0;
    for (char c : page.substr(begin, end - begin)) {
        if (c == '(') ++depth;
        if (depth == 0) section += c;
        if (c == ')' && depth > 0) --depth;
    }
    // Whole numbers only: not the 16 of "16 MiB" glued to nothing, but any run of digits
    // between characters that are neither digits nor letters.
    std::set<int> codes;
    for (std::size_t at = 0; at < section.size();) {
        if (!std::isdigit(static_cast<unsigned char>(section[at]))) {
            ++at;
            continue;
        }
        std::size_t to = at;
        while (to < section.size() && std::isdigit(static_cast<unsigned char>(section[to]))) ++to;
        const bool alone =
            (at == 0 || !std::isalpha(static_cast<unsigned char>(section[at - 1]))) &&
            (to == section.size() || !std::isalpha(static_cast<unsigned char>(section[to])));
        if (alone) codes.insert(std::stoi(section.substr(at, to - at)));
        at = to;
    }
    return codes;
}

// The first column of the README's exit-code table.
std::set<int> ReadmeCodes(const std::string& readme) {
    const std::size_t begin = readme.find("| code | meaning |");
    EXPECT_NE(begin, std::string::npos) << "the README has no exit-code table";
    if (begin == std::string::npos) return {};
    std::set<int> codes;
    std::istringstream lines(readme.substr(begin));
    std::string line;
    std::getline(lines, line);  // the heading
    std::getline(lines, line);  // the rule under it
    while (std::getline(lines, line) && line.starts_with("|")) {
        // "| 7 | ...", or "| 128 + N | ..." for the signals' codes.
        const std::size_t cell = line.find(" |", 2);
        const std::string code = cell == std::string::npos ? "" : line.substr(2, cell - 2);
        const std::string number = code.ends_with(" + N") ? code.substr(0, code.size() - 4) : code;
        const bool digits =
            !number.empty() && std::all_of(number.begin(), number.end(), [](char c) {
                return std::isdigit(static_cast<unsigned char>(c)) != 0;
            });
        EXPECT_TRUE(digits) << "not a row of a code: " << line;
        if (digits) codes.insert(std::stoi(number));
    }
    return codes;
}

TEST(ExitCodes, EachCodeIsOneRowInIncreasingOrder) {
    for (std::size_t i = 1; i < ExitCodeTable.size(); ++i)
        EXPECT_LT(ExitStatus(ExitCodeTable[i - 1].value), ExitStatus(ExitCodeTable[i].value))
            << ExitCodeTable[i].name;
    for (const ExitCodeFact& code : ExitCodeTable) {
        EXPECT_FALSE(code.name.empty()) << ExitStatus(code.value);
        EXPECT_FALSE(code.sentence.empty()) << code.name;
    }
}

TEST(ExitCodes, HelpPrintsEveryRowOfTheTable) {
    const std::string help = OptionParser::helpText();
    const std::size_t list = help.find("\nExit codes:\n");
    ASSERT_NE(list, std::string::npos);
    for (const ExitCodeFact& code : ExitCodeTable) {
        const std::string first = "\n  " + std::to_string(ExitStatus(code.value)) + " ";
        EXPECT_NE(help.find(first, list), std::string::npos) << code.name;
        // The sentence's first words open its entry.
        const std::string_view opening = code.sentence.substr(0, code.sentence.find(' ', 12));
        EXPECT_NE(help.find(std::string(opening), list), std::string::npos) << code.name;
    }
}

TEST(ExitCodes, TheManualPageListsTheSameCodes) {
    EXPECT_EQ(ManPageCodes(ReadFile(SourceData / "glimra.6.in")), TableCodes());
}

TEST(ExitCodes, TheReadmeListsTheSameCodes) {
    EXPECT_EQ(ReadmeCodes(ReadFile(SourceData.parent_path() / "README.md")), TableCodes());
}

}  // namespace
}  // namespace glimra
