#include "options.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "display/desktop_scale.h"
#include "display/headless/video_format.h"

namespace glimra {

namespace {

constexpr int MaxScreenSide = 16383;
// Snapshot times stay less than half the counter's range ahead of the start, so that
// they compare correctly across the counter's wrap.
constexpr std::uint64_t MaxAtTime = 0x7FFFFFFF;
constexpr std::uint64_t MaxTick = 0xFFFFFFFF;
// Windows 3.1's timer and clock granularity, in whole milliseconds.
constexpr std::uint32_t ClassicTick = 55;
constexpr int DefaultWidth = 640;
constexpr int DefaultHeight = 480;
constexpr int DefaultFps = 30;
constexpr int MaxFps = 120;

struct Size {
    int width;
    int height;
};

struct Point {
    int x;
    int y;
};

// The options as given, before defaults and combinations are settled.
struct Given {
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
    std::optional<StartupAction> action;
    std::vector<std::string> rest;
};

std::optional<std::uint64_t> parseDecimal(std::string_view text, std::uint64_t max) {
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > max) return std::nullopt;
    }
    return value;
}

// A window id as the screen-saver host writes it: decimal, 0x hex or 0 octal.
std::optional<unsigned long> parseWindowId(const std::string& text) {
    if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
    errno = 0;
    char* end = nullptr;
    unsigned long value = std::strtoul(text.c_str(), &end, 0);
    if (errno != 0 || end != text.c_str() + text.size()) return std::nullopt;
    return value;
}

// Splits "AsepB" into its two numbers.
std::optional<std::pair<std::uint64_t, std::uint64_t>> parsePair(std::string_view text, char sep,
                                                                 std::uint64_t max) {
    std::size_t at = text.find(sep);
    if (at == std::string_view::npos) return std::nullopt;
    auto a = parseDecimal(text.substr(0, at), max);
    auto b = parseDecimal(text.substr(at + 1), max);
    if (!a || !b) return std::nullopt;
    return std::pair{*a, *b};
}

std::string inQuotes(std::string_view text) { return "'" + std::string(text) + "'"; }

class ArgumentReader {
public:
    ArgumentReader(const std::vector<std::string>& args, Given& given)
        : args_(args), given_(given) {}

    void run() {
        while (next_ < args_.size()) {
            const std::string& arg = args_[next_];
            if (arg == "--") {
                ++next_;
                break;
            }
            if (arg == "-root") {
                given_.root = true;
                ++next_;
                continue;
            }
            if (arg == "-window-id") {
                ++next_;
                given_.windowId = windowId("-window-id", followingValue("-window-id"));
                continue;
            }
            if (arg.size() < 3 || arg.compare(0, 2, "--") != 0) break;
            ++next_;
            option(arg);
        }
        given_.rest.assign(args_.begin() + static_cast<std::ptrdiff_t>(next_), args_.end());
    }

private:
    void option(const std::string& arg) {
        std::size_t equals = arg.find('=');
        std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        std::optional<std::string> value;
        if (equals != std::string::npos) value = arg.substr(equals + 1);
        std::string shown = "--" + name;

        auto flag = [&]() {
            if (value) throw OptionError(shown + " takes no value");
        };
        auto required = [&]() -> const std::string& {
            if (!value) throw OptionError(shown + " needs a value: " + shown + "=...");
            return *value;
        };

        if (name == "help" || name == "version" || name == "module-info") {
            flag();
            if (!given_.action)
                given_.action = name == "help"      ? StartupAction::Help
                                : name == "version" ? StartupAction::Version
                                                    : StartupAction::ModuleInfo;
        } else if (name == "display") {
            const std::string& v = required();
            if (v == "sdl") given_.display = DisplayKind::Sdl;
            else if (v == "headless") given_.display = DisplayKind::Headless;
            else throw OptionError(shown + "=" + v + ": the display is sdl or headless");
        } else if (name == "window") {
            flag();
            given_.window = true;
        } else if (name == "monitors") {
            const std::string& v = required();
            if (v == "mirror") given_.monitors = MonitorMode::Mirror;
            else if (v == "span") given_.monitors = MonitorMode::Span;
            else if (v == "primary") given_.monitors = MonitorMode::Primary;
            else throw OptionError(shown + "=" + v + ": the monitors are mirror, span or primary");
        } else if (name == "screen") {
            const std::string& v = required();
            auto size = parsePair(v, 'x', MaxScreenSide);
            if (!size || size->first < 1 || size->second < 1)
                throw OptionError(shown + "=" + v + ": expected WIDTHxHEIGHT, each side 1 to " +
                                  std::to_string(MaxScreenSide));
            given_.screen = Size{static_cast<int>(size->first), static_cast<int>(size->second)};
        } else if (name == "scale") {
            const std::string& v = required();
            auto n = parseDecimal(v, MaxScale);
            if (!n || *n < MinScale)
                throw OptionError(shown + "=" + v + ": the scale is a whole number from " + std::to_string(MinScale) +
                                  " to " + std::to_string(MaxScale));
            given_.scale = static_cast<int>(*n);
        } else if (name == "colors") {
            const std::string& v = required();
            auto n = parseDecimal(v, MaxTick);
            if (!n || (*n != 256 && *n != 16 && *n != 65536 && *n != 16777216))
                throw OptionError(shown + "=" + v + ": the colours are 256, 16, 65536 or 16777216");
            given_.colors = static_cast<int>(*n);
        } else if (name == "clock") {
            const std::string& v = required();
            if (v == "real") given_.clock = ClockKind::Real;
            else if (v == "virtual") given_.clock = ClockKind::Virtual;
            else throw OptionError(shown + "=" + v + ": the clock is real or virtual");
        } else if (name == "start-tick") {
            const std::string& v = required();
            auto n = parseDecimal(v, MaxTick);
            if (!n) throw OptionError(shown + "=" + v + ": expected a number from 0 to 4294967295");
            given_.startTick = static_cast<std::uint32_t>(*n);
        } else if (name == "tick") {
            const std::string& v = required();
            auto n = parseDecimal(v, MaxTick);
            if (!n || (*n != 1 && *n != ClassicTick))
                throw OptionError(shown + "=" + v + ": the tick is 1 or 55 milliseconds");
            given_.tick = static_cast<std::uint32_t>(*n);
        } else if (name == "cursor") {
            const std::string& v = required();
            auto at = parsePair(v, ',', MaxScreenSide);
            if (!at)
                throw OptionError(shown + "=" + v + ": expected X,Y, a point on the screen");
            given_.cursor = Point{static_cast<int>(at->first), static_cast<int>(at->second)};
        } else if (name == "config-dir") {
            const std::string& v = required();
            if (v.empty()) throw OptionError(shown + " needs a folder");
            given_.configDir = v;
        } else if (name == "record") {
            const std::string& v = required();
            if (v.empty()) throw OptionError(shown + " needs a folder");
            given_.record = v;
        } else if (name == "at") {
            given_.at = atTimes(shown, required());
        } else if (name == "script") {
            const std::string& v = required();
            if (v.empty()) throw OptionError(shown + " needs a file");
            given_.script = v;
        } else if (name == "video") {
            const std::string& v = required();
            if (v.empty()) throw OptionError(shown + " needs a file");
            if (!VideoFormatOf(v))
                throw OptionError(shown + "=" + v + ": the video is .webm, .mp4 or .webp");
            given_.video = v;
        } else if (name == "fps") {
            const std::string& v = required();
            auto n = parseDecimal(v, MaxFps);
            if (!n || *n < 1)
                throw OptionError(shown + "=" + v + ": expected frames a second from 1 to " +
                                  std::to_string(MaxFps));
            given_.fps = static_cast<int>(*n);
        } else if (name == "root") {
            flag();
            given_.root = true;
        } else if (name == "window-id") {
            given_.windowId = windowId(shown, value ? *value : followingValue(shown));
        } else {
            throw OptionError("unknown option " + inQuotes(arg) + " (see --help)");
        }
    }

    const std::string& followingValue(const std::string& shown) {
        if (next_ >= args_.size()) throw OptionError(shown + " needs a window id");
        return args_[next_++];
    }

    static unsigned long windowId(const std::string& shown, const std::string& text) {
        auto id = parseWindowId(text);
        if (!id) throw OptionError(shown + " " + text + ": not a window id (decimal or 0x hex)");
        return *id;
    }

    static std::vector<std::uint32_t> atTimes(const std::string& shown, const std::string& text) {
        std::vector<std::uint32_t> times;
        std::size_t begin = 0;
        for (;;) {
            std::size_t comma = text.find(',', begin);
            std::string_view item = std::string_view(text).substr(
                begin, comma == std::string::npos ? std::string::npos : comma - begin);
            auto t = parseDecimal(item, MaxAtTime);
            if (!t)
                throw OptionError(shown + "=" + text + ": " + inQuotes(item) +
                                  " is not a time in milliseconds from 0 to " +
                                  std::to_string(MaxAtTime));
            times.push_back(static_cast<std::uint32_t>(*t));
            if (comma == std::string::npos) break;
            begin = comma + 1;
        }
        std::sort(times.begin(), times.end());
        times.erase(std::unique(times.begin(), times.end()), times.end());
        return times;
    }

    const std::vector<std::string>& args_;
    Given& given_;
    std::size_t next_ = 0;
};

std::string joined(const std::vector<std::string>& words) {
    std::string line;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) line += ' ';
        line += words[i];
    }
    return line;
}

// An argument may hold a line feed or a terminal's escape sequence.
std::string oneLine(const std::string& text) {
    std::string out;
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            out += c;
            continue;
        }
        static constexpr char Hex[] = "0123456789ABCDEF";
        out += "\\x";
        out += Hex[byte >> 4];
        out += Hex[byte & 0xF];
    }
    return out;
}

}  // namespace

OptionError::OptionError(const std::string& what) : std::runtime_error(oneLine(what)) {}

std::optional<std::string> ProcessEnvironment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

bool IsSaverCommandLine(std::string_view commandLine) {
    std::string folded(commandLine);
    for (char& c : folded)
        if (c == 'S') c = 's';
    return folded == "/s" || folded == "-s" || folded == "s";
}

OptionParser::OptionParser(EnvironmentLookup environment) : environment_(std::move(environment)) {}

StartupOptions OptionParser::parse(const std::vector<std::string>& args) const {
    Given given;
    ArgumentReader(args, given).run();

    StartupOptions options;
    if (given.action) {
        options.action = *given.action;
        return options;
    }

    PlatformConfig& config = options.config;
    config.display = given.display.value_or(DisplayKind::Sdl);
    bool headless = config.display == DisplayKind::Headless;
    config.clock = given.clock.value_or(headless ? ClockKind::Virtual : ClockKind::Real);
    config.colors = given.colors.value_or(256);
    config.tick = given.tick.value_or(1);

    if (given.startTick) {
        if (config.clock != ClockKind::Virtual)
            throw OptionError("--start-tick sets the virtual clock: add --clock=virtual");
        config.startTick = *given.startTick;
    }
    if (given.window && headless) throw OptionError("--window is for --display=sdl");
    if (given.monitors && headless) throw OptionError("--monitors is for --display=sdl");
    if (given.monitors) config.monitors = *given.monitors;
    if (given.scale && headless) throw OptionError("--scale is for --display=sdl");
    // A host's window is drawn pixel for pixel, in the size the host gave it.
    if (given.scale && (given.root || given.windowId))
        throw OptionError("--scale is not for --root or --window-id: the host's window is shown pixel for pixel");
    config.scale = given.scale;
    if (given.root || given.windowId) {
        if (!given.rest.empty())
            throw OptionError("--root and --window-id run the saver: no command line " +
                              inQuotes(joined(given.rest)) + " can follow them");
        config.hostedByScreenSaver = true;
        config.hostWindowId = given.windowId;
        if (!config.hostWindowId) {
            if (auto variable = environment_("XSCREENSAVER_WINDOW"); variable && !variable->empty()) {
                auto id = parseWindowId(*variable);
                if (!id)
                    throw OptionError("XSCREENSAVER_WINDOW=" + *variable +
                                      ": not a window id (decimal or 0x hex)");
                config.hostWindowId = id;
            }
        }
        options.commandLine = "/s";
    } else {
        options.commandLine = joined(given.rest);
    }
    config.window = given.window || !IsSaverCommandLine(options.commandLine);
    if (given.screen) {
        config.screenWidth = given.screen->width;
        config.screenHeight = given.screen->height;
    } else if (headless || config.window) {
        config.screenWidth = DefaultWidth;
        config.screenHeight = DefaultHeight;
    }
    if (given.cursor) {
        if (!headless) throw OptionError("--cursor is for --display=headless");
        if (given.cursor->x >= *config.screenWidth || given.cursor->y >= *config.screenHeight)
            throw OptionError("--cursor=" + std::to_string(given.cursor->x) + "," +
                              std::to_string(given.cursor->y) + " lies outside the " +
                              std::to_string(*config.screenWidth) + "x" +
                              std::to_string(*config.screenHeight) + " screen");
    }
    if (headless) {
        config.cursorX = given.cursor ? given.cursor->x : *config.screenWidth / 2;
        config.cursorY = given.cursor ? given.cursor->y : *config.screenHeight / 2;
    }
    if (given.at) config.atTimes = *given.at;
    if (given.record) {
        if (!headless) throw OptionError("--record is for --display=headless");
        if (!given.at) throw OptionError("--record needs --at: the times of the snapshots");
        config.recordDir = *given.record;
    }
    if (given.script) {
        if (!headless) throw OptionError("--script is for --display=headless");
        config.scriptFile = *given.script;
    }
    if (given.fps && !given.video)
        throw OptionError("--fps is the frame rate of --video: add --video=FILE");
    if (given.video) {
        // A recording is bounded by the run's end, and its frames by the virtual clock.
        if (!headless) throw OptionError("--video is for --display=headless");
        if (config.clock != ClockKind::Virtual)
            throw OptionError("--video records on the virtual clock: leave out --clock=real");
        if (given.at && given.at->back() == 0)
            throw OptionError("--video with --at=0 would end the run before its first frame");
        if (VideoFormatOf(*given.video) == VideoFormat::Mp4 &&
            (*config.screenWidth % 2 != 0 || *config.screenHeight % 2 != 0))
            throw OptionError("--video=" + *given.video +
                              ": H.264 needs an even width and height, not " +
                              std::to_string(*config.screenWidth) + "x" +
                              std::to_string(*config.screenHeight));
        config.videoFile = *given.video;
        config.videoFps = given.fps.value_or(DefaultFps);
    }

    if (given.configDir) {
        config.configDir = *given.configDir;
    } else if (auto dir = environment_("GLIMRA_CONFIG_DIR"); dir && !dir->empty()) {
        config.configDir = *dir;
    } else if (auto xdg = environment_("XDG_CONFIG_HOME"); xdg && !xdg->empty() && (*xdg)[0] == '/') {
        config.configDir = std::filesystem::path(*xdg) / "glimra";
    } else if (auto home = environment_("HOME"); home && !home->empty()) {
        config.configDir = std::filesystem::path(*home) / ".config" / "glimra";
    } else {
        throw OptionError("no config folder: give --config-dir, or set GLIMRA_CONFIG_DIR or HOME");
    }

    return options;
}

std::string OptionParser::helpText() {
    return R"(KT Glimra is a screen saver: a random fractal landscape whose colours stream, turn and
cross-fade while not a pixel of it is redrawn. "glimra /s" shows it full screen until a key,
a click, a turn of the wheel or a move of the mouse; "glimra /c" or "glimra" opens its
settings. XScreenSaver and xsecurelock run it on their own window (--root); swayidle,
xss-lock or xautolock start "glimra /s" when you have been idle a while (man glimra).

Usage: glimra [OPTIONS] [--] [COMMAND LINE]

The options end at the first argument that is not one, or at "--"; the rest, joined with
single blanks, is the saver's command line: "/s" ("-s", "s") runs the saver, "/c" ("-c",
"c") opens the setup dialog over the active window, anything else (also nothing) opens the
setup dialog on its own.

Options:
  --display=sdl|headless  where the screen is (default: sdl)
  --window                sdl: a window of --screen size instead of full screen
                          (default: full screen for the saver, a window for setup)
  --monitors=mirror|span|primary
                          sdl full screen on several monitors: the screen on each, scaled
                          to fill it without distortion; one screen across all of them; or
                          the screen on the primary one and black on the others (default:
                          mirror)
  --screen=WxH            the emulated screen, each side 1 to 16383 (default: full screen
                          the primary monitor's size, with span the box around all
                          monitors, divided by --scale; otherwise 640x480)
  --scale=N               sdl: each emulated pixel is N x N pixels of the display, sharp,
                          for the saver and the dialogs alike; N is 1 to 4. A window is N
                          times the screen's size (default: the desktop's own: $GDK_SCALE,
                          else dpi / 96, at least 2, when the X resource Xft.dpi is 144 or
                          more, else a Wayland output's scale, else 1)
  --colors=N              the display mode: 256 (palette device), 16, 65536 or 16777216
                          (default: 256)
  --clock=real|virtual    the tick counter: the host's milliseconds, or a deterministic clock
                          that moves only while the module waits (default: real for sdl,
                          virtual for headless)
  --start-tick=N          the virtual clock's first value, 0 to 4294967295 (default: 0)
  --tick=1|55             the counter's step and the shortest timer period in milliseconds:
                          55 is Windows 3.1's tick, on which the first picture grows in
                          stages and the saver costs a fraction of the processor (default: 1)
  --cursor=X,Y            headless: where the cursor rests at the start (default: the centre)
  --config-dir=DIR        the folder of control.ini (default: $GLIMRA_CONFIG_DIR, else
                          $XDG_CONFIG_HOME/glimra, else ~/.config/glimra)
  --record=DIR            headless: write a snapshot DIR/T.png at every --at time T; the
                          folder is made when missing (default: none)
  --at=T1,T2,...          times in milliseconds after the start, 0 to 2147483647, in any
                          order: they are taken in increasing order and a repeat counts once.
                          After the last one the run ends (default: none)
  --script=FILE           headless: timed keyboard and mouse input, one event a line
                          (default: none)
  --video=FILE            headless: record the screen from the start to the end of the run
                          (the last --at time, else the minute after the script's last event
                          or the start) as FILE.webm (VP9), FILE.mp4 (H.264) or FILE.webp
                          (animated, lossless); with --record too. On a terminal a recording
                          longer than 3 s shows its progress (default: none)
  --fps=N                 the frames a second of --video, 1 to 120; frame i shows the screen
                          at i x 1000 / N ms, rounded down (default: 30)
  --root, -root           started by a screen-saver host on its window ($XSCREENSAVER_WINDOW):
                          runs the saver ("/s") and takes no instance lock (default: none)
  --window-id ID, -window-id ID, --window-id=ID
                          as --root, on the host's window ID (decimal or 0x hex)
                          (default: with --root, $XSCREENSAVER_WINDOW, else the root window)
  --help                  this text
  --version               the program's version
  --module-info           the module's definition: name, description, exports

The end of a run: after the last --at time, and on a headless display without --at one
minute after the script's last event (or after the start), the module's windows are asked
to close, top first; so are they on SIGTERM, SIGINT or SIGHUP.

Exit codes: the module's own (0 after the saver, 1 after setup); 2 for a bad option, value
or script line, or a video format this system cannot encode; 3 when the module has not
ended a second after it was asked to; 4 when a snapshot or video cannot be written; 5 when
control.ini exists but cannot be read; 6 when a write to it failed and its box was
cancelled; 7 when the saver does not start because another glimra with the same config
folder runs (its setup dialog, say); 8 when the connection to the display is lost (a saver
on a screen-saver host's window ends with 0 then, as its host has gone).
)";
}

}  // namespace glimra
