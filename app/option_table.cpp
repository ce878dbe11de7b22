/*
 * Turns option text into typed values in a GivenOptions, and holds the table that ties each
 * spelling to its reader. The parser looks an entry up by name or alias and calls its read
 * function, which checks the text and stores the result, or throws OptionError. A reader judges
 * its own value alone, because options come in any order; rules that join several options are
 * applied in options.cpp once the whole line is read. FormsOf builds the help text's spellings
 * from the same entries.
 */
#include "option_table.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "display/desktop_scale.h"
#include "runtime/recording/video_format.h"

namespace glimra {

namespace {

constexpr int MaxScreenSide = 16383;
// Snapshot times stay less than half the counter's range ahead of the start, so that
// they compare correctly across the counter's wrap.
constexpr std::uint64_t MaxAtTime = 0x7FFFFFFF;
// The largest 32-bit value; with this limit the casts to std::uint32_t in ReadStartTick and
// ReadTick lose nothing.
constexpr std::uint64_t MaxTick = 0xFFFFFFFF;
// Windows 3.1's timer and clock granularity, in whole milliseconds.
constexpr std::uint32_t ClassicTick = 55;
// The range also stands in words in the help text of --fps, so the two must change together.
constexpr int MaxFps = 120;

// Takes digits alone: an empty text, a sign, a blank or a decimal point gives no value. Leading
// zeros are allowed, so "007" is 7, and max itself is accepted.
std::optional<std::uint64_t> ParseDecimal(std::string_view text, std::uint64_t max) {
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        // Tested after every digit, so value is at most max before the next multiplication by ten;
        // with a 32-bit limit the 64-bit sum cannot wrap, however long the text is. With max 120,
        // "1205" stops at its fourth digit.
        if (value > max) return std::nullopt;
    }
    return value;
}

// Splits "AsepB" into its two numbers.
std::optional<std::pair<std::uint64_t, std::uint64_t>> ParsePair(std::string_view text, char sep,
                                                                 std::uint64_t max) {
    // Splits at the first separator; a second one lands in the right half, where ParseDecimal
    // refuses it. "800x600" gives 800 and 600, while "800x600x2", "x600" and "800x" give nothing.
    std::size_t at = text.find(sep);
    if (at == std::string_view::npos) return std::nullopt;
    auto a = ParseDecimal(text.substr(0, at), max);
    auto b = ParseDecimal(text.substr(at + 1), max);
    if (!a || !b) return std::nullopt;
    return std::pair{*a, *b};
}

// Being noreturn, it lets the readers use their optional right after the check, and lets OneOf end
// without returning a value.
[[noreturn]] void Reject(const OptionArgument& a, const std::string& why) {
    throw OptionError(a.shown + "=" + a.value + ": " + why);
}

const std::string& NonEmpty(const OptionArgument& a, const char* what) {
    if (a.value.empty()) throw OptionError(a.shown + " needs " + what);
    return a.value;
}

// The whole word must match, case included, so "SDL" is refused. Callers name T themselves because
// it cannot be deduced from the nested braces of the word list.
template <typename T>
T OneOf(const OptionArgument& a, std::initializer_list<std::pair<std::string_view, T>> words,
        const char* why) {
    for (const auto& [word, meaning] : words)
        if (a.value == word) return meaning;
    Reject(a, why);
}

// The first action given stays: "--version --help" is Version. The readers that store a value
// overwrite it instead, so "--scale=2 --scale=3" leaves 3.
void ReadAction(StartupAction action, GivenOptions& given) {
    if (!given.action) given.action = action;
}

void ReadHelp(const OptionArgument&, GivenOptions& given) {
    ReadAction(StartupAction::Help, given);
}
void ReadVersion(const OptionArgument&, GivenOptions& given) {
    ReadAction(StartupAction::Version, given);
}
void ReadModuleInfo(const OptionArgument&, GivenOptions& given) {
    ReadAction(StartupAction::ModuleInfo, given);
}

// Absent and given stay distinct in the optional: SettleDisplay falls back to sdl, but only a
// spelled-out sdl sets sdlChosen, which makes MakeWaylandDisplay step aside.
void ReadDisplay(const OptionArgument& a, GivenOptions& given) {
    given.display =
        OneOf<DisplayKind>(a, {{"sdl", DisplayKind::Sdl}, {"headless", DisplayKind::Headless}},
                           "the display is sdl or headless");
}

void ReadWindow(const OptionArgument&, GivenOptions& given) { given.window = true; }

void ReadMonitors(const OptionArgument& a, GivenOptions& given) {
    given.monitors = OneOf<MonitorMode>(a,
                                        {{"mirror", MonitorMode::Mirror},
                                         {"span", MonitorMode::Span},
                                         {"primary", MonitorMode::Primary}},
                                        "the monitors are mirror, span or primary");
}

void ReadScreen(const OptionArgument& a, GivenOptions& given) {
    auto size = ParsePair(a.value, 'x', MaxScreenSide);
    // ParsePair checks only the upper limit, so a zero side such as "0x480" has to be refused
    // here.
    if (!size || size->first < 1 || size->second < 1)
        Reject(a, "expected WIDTHxHEIGHT, each side 1 to " + std::to_string(MaxScreenSide));
    given.screen =
        GivenOptions::Size{static_cast<int>(size->first), static_cast<int>(size->second)};
}

void ReadScale(const OptionArgument& a, GivenOptions& given) {
    auto n = ParseDecimal(a.value, MaxScale);
    if (!n || *n < MinScale)
        Reject(a, "the scale is a whole number from " + std::to_string(MinScale) + " to " +
                      std::to_string(MaxScale));
    given.scale = static_cast<int>(*n);
}

void ReadColors(const OptionArgument& a, GivenOptions& given) {
    // MaxTick is just a parsing limit here; the list in the next test decides. The largest count
    // in it, 16777216, fits an int.
    auto n = ParseDecimal(a.value, MaxTick);
    if (!n || (*n != 256 && *n != 16 && *n != 65536 && *n != 16777216))
        Reject(a, "the colours are 256, 16, 65536 or 16777216");
    given.colors = static_cast<int>(*n);
}

void ReadClock(const OptionArgument& a, GivenOptions& given) {
    given.clock = OneOf<ClockKind>(a, {{"real", ClockKind::Real}, {"virtual", ClockKind::Virtual}},
                                   "the clock is real or virtual");
}

void ReadStartTick(const OptionArgument& a, GivenOptions& given) {
    auto n = ParseDecimal(a.value, MaxTick);
    if (!n) Reject(a, "expected a number from 0 to 4294967295");
    given.startTick = static_cast<std::uint32_t>(*n);
}

void ReadTick(const OptionArgument& a, GivenOptions& given) {
    auto n = ParseDecimal(a.value, MaxTick);
    if (!n || (*n != 1 && *n != ClassicTick)) Reject(a, "the tick is 1 or 55 milliseconds");
    given.tick = static_cast<std::uint32_t>(*n);
}

// Only the general limit is tested, since --screen may still follow; SettleScreen compares the
// point with the settled size. Zero is a valid coordinate, unlike a zero side in --screen.
void ReadCursor(const OptionArgument& a, GivenOptions& given) {
    auto at = ParsePair(a.value, ',', MaxScreenSide);
    if (!at) Reject(a, "expected X,Y, a point on the screen");
    given.cursor = GivenOptions::Point{static_cast<int>(at->first), static_cast<int>(at->second)};
}

void ReadConfigDir(const OptionArgument& a, GivenOptions& given) {
    given.configDir = NonEmpty(a, "a folder");
}
void ReadRecord(const OptionArgument& a, GivenOptions& given) {
    given.record = NonEmpty(a, "a folder");
}
void ReadScript(const OptionArgument& a, GivenOptions& given) {
    given.script = NonEmpty(a, "a file");
}

// Leaves the times sorted and without repeats: "300,100,300" becomes 100, 300. The list is never
// empty, as at least one item must parse; SettleVideo relies on both when it takes back() as the
// last time.
void ReadAt(const OptionArgument& a, GivenOptions& given) {
    std::vector<std::uint32_t> times;
    std::string_view text = a.value;
    for (std::size_t begin = 0;;) {
        std::size_t comma = text.find(',', begin);
        // Without another comma the item runs to the end of the text. An empty item, from "5,,9",
        // a trailing comma or an empty value, reaches ParseDecimal as empty text and is refused.
        std::string_view item = text.substr(
            begin, comma == std::string_view::npos ? std::string_view::npos : comma - begin);
        auto t = ParseDecimal(item, MaxAtTime);
        if (!t)
            Reject(a, "'" + std::string(item) + "' is not a time in milliseconds from 0 to " +
                          std::to_string(MaxAtTime));
        times.push_back(static_cast<std::uint32_t>(*t));
        if (comma == std::string_view::npos) break;
        begin = comma + 1;
    }
    // std::unique drops only neighbouring repeats, so the sort has to come first.
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
    given.at = std::move(times);
}

void ReadVideo(const OptionArgument& a, GivenOptions& given) {
    // NonEmpty runs first, so an empty name gets its own message and not the one about formats.
    // The format is not stored; SettleVideo works it out again from the name.
    if (!VideoFormatOf(NonEmpty(a, "a file"))) Reject(a, "the video is .webm, .mp4 or .webp");
    given.video = a.value;
}

void ReadFps(const OptionArgument& a, GivenOptions& given) {
    auto n = ParseDecimal(a.value, MaxFps);
    if (!n || *n < 1) Reject(a, "expected frames a second from 1 to " + std::to_string(MaxFps));
    given.fps = static_cast<int>(*n);
}

void ReadRoot(const OptionArgument&, GivenOptions& given) { given.root = true; }

void ReadWindowId(const OptionArgument& a, GivenOptions& given) {
    auto id = ParseWindowId(a.value);
    // Puts a blank between name and value where Reject puts "=", since the ID may have come as an
    // argument of its own.
    if (!id) throw OptionError(a.shown + " " + a.value + ": not a window id (decimal or 0x hex)");
    given.windowId = id;
}

// Short names for the table. An entry without .value stays OptionValue::None, as the flags do.
constexpr OptionValue Joined = OptionValue::Joined;
constexpr OptionValue JoinedOrNext = OptionValue::JoinedOrNext;

// In the order --help lists them.
const Option Table[] = {
    {.name = "display",
     .value = Joined,
     .valueName = "sdl|headless",
     .read = ReadDisplay,
     .help = "where the screen is",
     .byDefault = "sdl"},
    {.name = "window",
     .read = ReadWindow,
     .help =
         "sdl: the saver in a window of --screen size instead of full screen; setup's dialogs are "
         "always windows of the desktop, each of its own",
     .byDefault = "full screen"},
    {.name = "monitors",
     .value = Joined,
     .valueName = "mirror|span|primary",
     .read = ReadMonitors,
     .help =
         "sdl full screen on several monitors: the screen on each, scaled to fill it without "
         "distortion; one screen across all of them; or the screen on the primary one and black "
         "on the others",
     .byDefault = "mirror"},
    {.name = "screen",
     .value = Joined,
     .valueName = "WxH",
     .read = ReadScreen,
     .help = "the emulated screen, each side 1 to 16383",
     .byDefault =
         "full screen the primary monitor's size, with span the box around all monitors, "
         "divided by --scale; setup the pointer's monitor's, so divided; otherwise 640x480"},
    {.name = "scale",
     .value = Joined,
     .valueName = "N",
     .read = ReadScale,
     .help =
         "sdl: each emulated pixel is N x N pixels of the display, sharp, for the saver and the "
         "dialogs alike; N is 1 to 4. A window is N times the screen's size",
     .byDefault = "the desktop's own: $GDK_SCALE, else dpi / 96, at least 2, when the X resource "
                  "Xft.dpi is 144 or more, else a Wayland output's scale, else 1"},
    {.name = "colors",
     .value = Joined,
     .valueName = "N",
     .read = ReadColors,
     .help = "the display mode: 256 (palette device), 16, 65536 or 16777216",
     .byDefault = "256"},
    {.name = "clock",
     .value = Joined,
     .valueName = "real|virtual",
     .read = ReadClock,
     .help = "the tick counter: the host's milliseconds, or a deterministic clock that moves only "
             "while the module waits",
     .byDefault = "real for sdl, virtual for headless"},
    {.name = "start-tick",
     .value = Joined,
     .valueName = "N",
     .read = ReadStartTick,
     .help = "the virtual clock's first value, 0 to 4294967295",
     .byDefault = "0"},
    {.name = "tick",
     .value = Joined,
     .valueName = "1|55",
     .read = ReadTick,
     .help =
         "the counter's step and the shortest timer period in milliseconds: 55 is Windows 3.1's "
         "tick, on which the first picture grows in stages and the saver costs a fraction of "
         "the processor",
     .byDefault = "1"},
    {.name = "cursor",
     .value = Joined,
     .valueName = "X,Y",
     .read = ReadCursor,
     .help = "headless: where the cursor rests at the start",
     .byDefault = "the centre"},
    {.name = "config-dir",
     .value = Joined,
     .valueName = "DIR",
     .read = ReadConfigDir,
     .help = "the folder of control.ini",
     .byDefault = "$GLIMRA_CONFIG_DIR, else $XDG_CONFIG_HOME/glimra, else ~/.config/glimra"},
    {.name = "record",
     .value = Joined,
     .valueName = "DIR",
     .read = ReadRecord,
     .help = "headless: write a snapshot DIR/T.png at every --at time T; the folder is made when "
             "missing",
     .byDefault = "none"},
    {.name = "at",
     .value = Joined,
     .valueName = "T1,T2,...",
     .read = ReadAt,
     .help = "times in milliseconds after the start, 0 to 2147483647, in any order: they are taken "
             "in increasing order and a repeat counts once. After the last one the run ends",
     .byDefault = "none"},
    {.name = "script",
     .value = Joined,
     .valueName = "FILE",
     .read = ReadScript,
     .help = "headless: timed keyboard and mouse input, one event a line (regular files of "
             "up to 16 MiB)",
     .byDefault = "none"},
    {.name = "video",
     .value = Joined,
     .valueName = "FILE",
     .read = ReadVideo,
     .help =
         "headless: record the screen from the start to the end of the run (the last --at time, "
         "else the minute after the script's last event or the start) as FILE.webm (VP9), "
         "FILE.mp4 (H.264) or FILE.webp (animated, lossless); with --record too. On a terminal "
         "a recording longer than 3 s shows its progress",
     .byDefault = "none"},
    {.name = "fps",
     .value = Joined,
     .valueName = "N",
     .read = ReadFps,
     .help =
         "the frames a second of --video, 1 to 120; frame i shows the screen at i x 1000 / N ms, "
         "rounded down",
     .byDefault = "30"},
    {.name = "root",
     .alias = "-root",
     .read = ReadRoot,
     .help = "started by a screen-saver host on its window ($XSCREENSAVER_WINDOW): runs the saver "
             "(\"/s\") and takes no instance lock",
     .byDefault = "none"},
    {.name = "window-id",
     .alias = "-window-id",
     .value = JoinedOrNext,
     .valueName = "ID",
     .missing = "a window id",
     .read = ReadWindowId,
     .help = "as --root, on the host's window ID (decimal or 0x hex)",
     .byDefault = "with --root, $XSCREENSAVER_WINDOW, else the root window"},
    {.name = "help", .read = ReadHelp, .help = "this text"},
    {.name = "version", .read = ReadVersion, .help = "the program's version"},
    {.name = "module-info",
     .read = ReadModuleInfo,
     .help = "the module's definition: name, description, exports"},
};

}  // namespace

// The table has static storage, so pointers to its entries, as the parser's lookups return them,
// stay valid for the whole run.
std::span<const Option> StartupOptionTable() { return Table; }

std::string FormsOf(const Option& option) {
    std::string name = "--" + std::string(option.name);
    std::string placeholder(option.valueName);
    // A flag with an alias gives "--root, -root", a joined value "--screen=WxH", and window-id
    // "--window-id ID, -window-id ID, --window-id=ID". The alias has no "=" form because the
    // parser compares it with the whole argument.
    switch (option.value) {
    case OptionValue::None:
        return option.alias.empty() ? name : name + ", " + std::string(option.alias);
    case OptionValue::Joined: return name + "=" + placeholder;
    case OptionValue::JoinedOrNext: {
        std::string forms = name + " " + placeholder + ", ";
        if (!option.alias.empty()) forms += std::string(option.alias) + " " + placeholder + ", ";
        return forms + name + "=" + placeholder;
    }
    }
    return name;
}

std::optional<unsigned long> ParseWindowId(const std::string& text) {
    // strtoul would skip leading blanks and accept a sign, turning "-1" into a huge number, so the
    // first character must be a digit.
    if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
    // strtoul sets errno on overflow but does not clear it on success, so an older error must be
    // wiped first.
    errno = 0;
    char* end = nullptr;
    // Base 0 lets the prefix choose: "31", "0x1F" and "037" are all 31.
    unsigned long value = std::strtoul(text.c_str(), &end, 0);
    // The whole text must be used up: "12ab" stops at "a", and "09" stops at "9" because its
    // leading zero makes it octal, so both give no value.
    if (errno != 0 || end != text.c_str() + text.size()) return std::nullopt;
    return value;
}

}  // namespace glimra
