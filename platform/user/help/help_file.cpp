#include "user/help/help_file.h"

#include <sys/stat.h>

#include <charconv>
#include <sstream>
#include <system_error>
#include <vector>

#include "kernel/host_file.h"

namespace glimra {

namespace {

std::string Trim(const std::string& s) {
    auto first = s.find_first_not_of(" \t\r");
    // Without this, a line of blanks only would make substr throw on npos.
    if (first == std::string::npos) return {};
    auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// "[topic 9000]" gives 9000; anything else is not a topic line.
std::optional<std::uint32_t> TopicNumber(const std::string& line) {
    const std::string lead = "[topic ";
    // The two extra characters are at least one for the number and the closing bracket.
    if (line.size() < lead.size() + 2 || line.compare(0, lead.size(), lead) != 0 ||
        line.back() != ']')
        return std::nullopt;
    std::string digits = Trim(line.substr(lead.size(), line.size() - lead.size() - 1));
    std::uint32_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A sign, trailing letters or a value above 4294967295 fails here, and the line then counts as
    // ordinary text.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty())
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<HelpTopic> FindHelpTopic(const std::string& fileText, std::uint32_t context) {
    std::istringstream in(fileText);
    std::string raw;
    bool inside = false;
    bool found = false;
    HelpTopic topic;
    while (std::getline(in, raw)) {
        std::string line = Trim(raw);
        // Comments are dropped inside a topic as well, so no line of its text can start with '#'.
        if (!line.empty() && line[0] == '#') continue;
        if (auto number = TopicNumber(line)) {
            if (found) break;  // the topic asked for has ended
            inside = *number == context;
            found = inside;
            continue;
        }
        if (!inside) continue;
        // Only a "Title:" line ahead of the text is the title; a later one is kept as text.
        if (topic.title.empty() && topic.text.empty() && line.rfind("Title:", 0) == 0) {
            topic.title = Trim(line.substr(6));
            continue;
        }
        // Empty lines are kept only once the text has begun, so those under the title vanish.
        if (!topic.text.empty() || !line.empty()) topic.text += line + "\n";
    }
    // A topic with a heading but no lines is still found, with empty title and text.
    if (!found) return std::nullopt;
    while (!topic.text.empty() && topic.text.back() == '\n') topic.text.pop_back();
    return topic;
}

std::optional<std::filesystem::path> LocateHelpFile(const std::filesystem::path& configDir,
                                                    const std::string& name) {
    // Only the file's own name counts: a path in it names a Windows folder.
    std::string file = name.substr(
        name.find_last_of("\\/:") == std::string::npos ? 0 : name.find_last_of("\\/:") + 1);
    if (file.empty()) return std::nullopt;
    std::vector<std::filesystem::path> folders;
    if (!configDir.empty()) folders.push_back(configDir);
    // Where the program is installed: beside its binary's prefix, wherever it was moved to,
    // then the prefix it was configured for, then the source tree of a build.
    std::error_code noExe;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", noExe);
    if (!noExe) folders.push_back(exe.parent_path().parent_path() / "share" / "glimra");
    folders.emplace_back(GLIMRA_DATA_DIR);
    folders.emplace_back(GLIMRA_SOURCE_DATA_DIR);
    for (const auto& folder : folders) {
        std::error_code ec;
        std::filesystem::path candidate = folder / file;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

HelpResult LookUpHelp(const std::filesystem::path& configDir, const std::string& name,
                      std::uint32_t context) {
    HelpResult result;
    auto path = LocateHelpFile(configDir, name);
    if (!path) return result;
    // Read as the settings are: nothing that is no regular file, nothing beyond the bound.
    struct stat status {};
    std::error_code error;
    std::optional<std::string> text = ReadRegularFile(*path, status, error);
    if (!text) return result;
    auto topic = FindHelpTopic(*text, context);
    result.status = topic ? HelpLookup::Found : HelpLookup::NoTopic;
    if (topic) result.topic = *topic;
    return result;
}

}  // namespace glimra
