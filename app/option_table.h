// The start-up's options, each declared once: its spellings, how it takes its value, what
// reads the value and what --help says of it. The parser and --help both walk this table,
// so an option --help lists is one the parser takes, and the other way round.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "options.h"

namespace glimra {

// The options as given, before defaults and combinations are settled.
struct GivenOptions {
    struct Size {
        int width;
        int height;
    };
    struct Point {
        int x;
        int y;
    };

    std::optional<DisplayKind> display;
    bool window = false;
    std::optional<MonitorMode> monitors;
    std::optional<Size> screen;
    std::optional<int> scale;
    std::optional<int> colors;
    std::optional<ClockKind> clock;
    std::optional<std::uint32_t> startTick;
    std::optional<std::uint32_t> tick;
    std::optional<Point> cursor;
    std::optional<std::string> configDir;
    std::optional<std::string> record;
    std::optional<std::vector<std::uint32_t>> at;
    std::optional<std::string> script;
    std::optional<std::string> video;
    std::optional<int> fps;
    bool root = false;
    std::optional<unsigned long> windowId;
    std::optional<StartupAction> action;  // the first of --help, --version, --module-info
    std::vector<std::string> rest;        // the module's command line, word by word
    bool restAfterDashes = false;         // "--" came before it: it is the module's as it is
};

enum class OptionValue {
    None,          // --name alone
    Joined,        // --name=VALUE
    JoinedOrNext,  // --name=VALUE, or --name VALUE as screen-saver hosts pass it
};

// One option as given: `shown` is how the user spelt its name, for messages.
struct OptionArgument {
    const std::string& shown;
    const std::string& value;  // empty for OptionValue::None
};

struct Option {
    std::string_view name = {};   // without the leading "--"
    std::string_view alias = {};  // a single-dash spelling of screen-saver hosts; takes a value,
                                  // if any, from the next argument
    OptionValue value = OptionValue::None;
    std::string_view valueName = {};  // --help's placeholder: "WxH", "sdl|headless"
    std::string_view missing = {};    // JoinedOrNext: what the error says is missing at the end
    // Checks the value and records it in `given`; throws OptionError.
    void (*read)(const OptionArgument& argument, GivenOptions& given) = nullptr;
    std::string_view help = {};
    std::string_view byDefault = {};  // empty only for the options that print something and end
};

std::span<const Option> StartupOptionTable();

// The spellings --help lists: "--display=sdl|headless", "--root, -root".
std::string FormsOf(const Option& option);

// A window id as the screen-saver host writes it: decimal, 0x hex or 0 octal.
std::optional<unsigned long> ParseWindowId(const std::string& text);

}  // namespace glimra
