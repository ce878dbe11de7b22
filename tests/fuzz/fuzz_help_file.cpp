// The help file reader on any text (the first four bytes give the context asked for): it
// finds a topic or none, and a topic found is trimmed as its reader promises.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_check.h"
#include "user/help/help_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace glimra;
    std::uint32_t context = 0;
    std::size_t lead = size < sizeof context ? size : sizeof context;
    std::memcpy(&context, data, lead);
    std::string text(reinterpret_cast<const char*>(data) + lead, size - lead);
    auto topic = FindHelpTopic(text, context);
    if (!topic) return 0;
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    const std::string& title = topic->title;
    FuzzCheck(title.empty() || (!blank(title.front()) && !blank(title.back())),
              "a title has no blanks round it", title);
    FuzzCheck(title.find('\n') == std::string::npos, "a title is one line", title);
    const std::string& body = topic->text;
    FuzzCheck(body.empty() || (body.front() != '\n' && body.back() != '\n'),
              "a topic's text neither starts nor ends with an empty line", body);
    return 0;
}
