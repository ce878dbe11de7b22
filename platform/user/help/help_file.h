// The help file reader. A help file is plain text in the Windows character set:
//
//   # a comment line
//   [topic 9000]            a topic starts; its context number in decimal
//   Title: The topic's title
//   Text lines follow.      each line is a paragraph, wrapped when shown; an empty line
//                           leaves an empty line
//
// Lines before the first topic, other than comments, are ignored; a topic ends where the
// next one starts; blanks round the title and at the ends of text lines are dropped, as are
// empty lines at the end of a topic. A context number that stands twice: the first counts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace glimra {

struct HelpTopic {
    std::string title;
    std::string text;  // paragraphs separated by line feeds
};

enum class HelpLookup { Found, NoFile, NoTopic };

struct HelpResult {
    HelpLookup status = HelpLookup::NoFile;
    HelpTopic topic;
};

// The topic of `context` in the text of a help file.
std::optional<HelpTopic> FindHelpTopic(const std::string& fileText, std::uint32_t context);

// Where a help file named `name` is: the config folder `configDir` first (none: empty),
// then the installed data folder, then the source tree's; none when it is in none of them.
std::optional<std::filesystem::path> LocateHelpFile(const std::filesystem::path& configDir,
                                                    const std::string& name);

HelpResult LookUpHelp(const std::filesystem::path& configDir, const std::string& name,
                      std::uint32_t context);

}  // namespace glimra
