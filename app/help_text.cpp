// --help: what the program is for, then the option table, then how a run ends and what it
// returns.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "option_table.h"
#include "options.h"
#include "runtime/exit_code.h"

namespace glimra {

namespace {

constexpr std::string_view Opening =
    R"(KT Glimra is a screen saver: a random fractal landscape whose colours stream, turn and
cross-fade while not a pixel of it is redrawn. "glimra /s" shows it full screen until a key,
a click, a turn of the wheel or a move of the mouse; "glimra /c" or "glimra" opens its
settings. XScreenSaver and xsecurelock run it on their own window (--root); swayidle,
xss-lock or xautolock start "glimra /s" when you have been idle a while (man glimra).

Usage: glimra [OPTIONS] [--] [COMMAND LINE]

The options end at the first argument that is not one, or at "--"; the rest, joined with
single blanks, is the saver's command line: "/s" ("-s", "s") runs the saver, "/c" ("-c",
"c") opens the setup dialog over the active window, "-h", "-help", "help" or "/?" prints
this text, anything else (also nothing) opens the setup dialog on its own. After "--" the
command line is the saver's as it is: "glimra -- help" opens the setup dialog.
)";

constexpr std::string_view Ending =
    R"(The end of a run: after the last --at time, and on a headless display without --at one
minute after the script's last event (or after the start), the module's windows are asked
to close, top first; so are they on SIGTERM, SIGINT or SIGHUP.
)";

// The option list: forms in one column, what they do in the next, filled to this width.
constexpr std::size_t FormsIndent = 2;
constexpr std::size_t TextColumn = 26;
constexpr std::size_t LineWidth = 94;

// The words of `text`, a one-letter word kept on the line of its neighbours: "N x N",
// "dpi / 96" and "a line" do not break.
std::vector<std::string> UnbrokenRuns(std::string_view text) {
    std::vector<std::string> runs;
    bool glueNext = false;
    for (std::size_t begin = 0; begin < text.size();) {
        std::size_t end = std::min(text.find(' ', begin), text.size());
        std::string_view word = text.substr(begin, end - begin);
        begin = end + 1;
        if (!runs.empty() && (glueNext || word.size() == 1)) runs.back() += " " + std::string(word);
        else runs.emplace_back(word);
        glueNext = word.size() == 1;
    }
    return runs;
}

// Fills `text` into lines from TextColumn to LineWidth, continuing `line`; returns the
// last line, not yet ended.
std::string WrapInto(std::string& out, std::string line, std::string_view text) {
    bool lineHasWord = line.size() > TextColumn;
    for (const std::string& run : UnbrokenRuns(text)) {
        if (lineHasWord && line.size() + 1 + run.size() > LineWidth) {
            out += line + '\n';
            line.assign(TextColumn, ' ');
            lineHasWord = false;
        }
        if (lineHasWord) line += ' ';
        line += run;
        lineHasWord = true;
    }
    return line;
}

std::string OptionEntry(const Option& option) {
    std::string forms = std::string(FormsIndent, ' ') + FormsOf(option);
    std::string out;
    if (forms.size() + 2 > TextColumn) {
        out += forms + '\n';
        forms.clear();
    }
    forms.resize(TextColumn, ' ');
    std::string line = WrapInto(out, forms, option.help);
    if (!option.byDefault.empty()) {
        // A default that fits on a line of its own is not split.
        std::string byDefault = "(default: " + std::string(option.byDefault) + ")";
        if (line.size() + 1 + byDefault.size() > LineWidth &&
            TextColumn + byDefault.size() <= LineWidth) {
            out += line + '\n';
            line.assign(TextColumn, ' ');
        }
        line = WrapInto(out, line, byDefault);
    }
    return out + line + '\n';
}

}  // namespace

std::string OptionParser::helpText() {
    std::string text(Opening);
    text += "\nOptions:\n";
    for (const Option& option : StartupOptionTable()) text += OptionEntry(option);
    text += '\n';
    text += Ending;
    text += "\nExit codes:\n";
    for (const ExitCodeFact& code : ExitCodeTable) {
        std::string entry = std::string(FormsIndent, ' ') + std::to_string(ExitStatus(code.value));
        entry.resize(TextColumn, ' ');
        const std::string last = WrapInto(text, entry, code.sentence);
        text += last + '\n';
    }
    return text;
}

}  // namespace glimra
