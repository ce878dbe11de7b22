/*
 * Turns the argument list into a StartupOptions, or throws OptionError with a one-line reason.
 * ArgumentReader first walks the arguments and fills a GivenOptions, leaving the tail as the
 * saver's command line. An action such as help ends the parse there; otherwise the Settle
 * functions fill in defaults, refuse options that do not go together and write the config. They
 * hand results on through that config, so their order matters: the screen's size depends on the
 * command line, and the video checks on the clock and the size.
 */
#include "options.h"

#include <cstdlib>
#include <utility>

#include "option_table.h"
#include "runtime/recording/video_format.h"

namespace glimra {

namespace {

#ifdef GLIMRA_HAVE_WEB
// Keeps desktopWindows false on a page, so setup there gets the default screen size unless
// --screen is given.
constexpr bool ShownOnAPage = true;
#else
constexpr bool ShownOnAPage = false;
#endif

constexpr int DefaultWidth = 640;
constexpr int DefaultHeight = 480;
constexpr int DefaultFps = 30;

std::string InQuotes(std::string_view text) { return "'" + std::string(text) + "'"; }

// Walks the arguments through the option table, up to the module's command line.
class ArgumentReader {
public:
    ArgumentReader(const std::vector<std::string>& args, GivenOptions& given)
        : args_(args), given_(given) {}

    void run() {
        while (next_ < args_.size()) {
            const std::string& arg = args_[next_];
            if (arg == "--") {
                ++next_;
                given_.restAfterDashes = true;
                break;
            }
            // Must come before the "--" test below: "-root" has a single dash and would otherwise
            // end the options. next_ moves past the option first, so that following() finds the
            // value there.
            if (const Option* option = byAlias(arg)) {
                ++next_;
                bool valued = option->value != OptionValue::None;
                take(*option, arg, valued ? following(*option, arg) : std::string());
                continue;
            }
            // Leaves next_ where it is, so the word that ends the options opens the command line:
            // "--window /s --fps=5" puts "/s" and "--fps=5" in rest.
            if (arg.size() < 3 || arg.compare(0, 2, "--") != 0) break;
            ++next_;
            longOption(arg);
        }
        given_.rest.assign(args_.begin() + static_cast<std::ptrdiff_t>(next_), args_.end());
    }

private:
    // Compares the whole argument, so "-window-id=5" is not the alias; it starts the command line.
    static const Option* byAlias(const std::string& arg) {
        for (const Option& option : StartupOptionTable())
            if (!option.alias.empty() && arg == option.alias) return &option;
        return nullptr;
    }

    static const Option* byName(std::string_view name) {
        for (const Option& option : StartupOptionTable())
            if (name == option.name) return &option;
        return nullptr;
    }

    void longOption(const std::string& arg) {
        // Only the first "=" divides: "--screen=800x600" has it at index 8, so the name is the 6
        // characters from index 2, and "--config-dir=a=b" has the value "a=b".
        std::size_t equals = arg.find('=');
        std::string name =
            arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        const Option* option = byName(name);
        if (option == nullptr)
            throw OptionError("unknown option " + InQuotes(arg) + " (see --help)");
        std::string shown = "--" + name;
        // Keeps "--record" apart from "--record=": the first has no value and is refused below,
        // the second hands an empty one to the reader, which gives its own message.
        std::optional<std::string> value;
        if (equals != std::string::npos) value = arg.substr(equals + 1);

        switch (option->value) {
        case OptionValue::None:
            if (value) throw OptionError(shown + " takes no value");
            take(*option, shown, std::string());
            break;
        case OptionValue::Joined:
            if (!value) throw OptionError(shown + " needs a value: " + shown + "=...");
            take(*option, shown, *value);
            break;
        case OptionValue::JoinedOrNext:
            take(*option, shown, value ? *value : following(*option, shown));
            break;
        }
    }

    // Takes the next argument whatever it looks like: in "--window-id --root" the ID is "--root",
    // which ReadWindowId then rejects.
    std::string following(const Option& option, const std::string& shown) {
        if (next_ >= args_.size())
            throw OptionError(shown + " needs " + std::string(option.missing));
        return args_[next_++];
    }

    void take(const Option& option, const std::string& shown, const std::string& value) {
        option.read(OptionArgument{shown, value}, given_);
    }

    const std::vector<std::string>& args_;
    GivenOptions& given_;
    std::size_t next_ = 0;
};

// Adds no quotes, so one argument "a b" and two arguments "a" and "b" give the same line. No words
// give an empty line.
std::string Joined(const std::vector<std::string>& words) {
    std::string line;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) line += ' ';
        line += words[i];
    }
    return line;
}

// An argument may hold a line feed or a terminal's escape sequence.
std::string OneLine(const std::string& text) {
    std::string out;
    for (char c : text) {
        // Where char is signed, a byte from 0x80 up would be negative and fail the test below; as
        // unsigned it passes, so UTF-8 text stays as it is.
        auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            out += c;
            continue;
        }
        static constexpr char Hex[] = "0123456789ABCDEF";
        out += "\\x";
        // High half first: a line feed, 0x0A, comes out as the four characters \x0A.
        out += Hex[byte >> 4];
        out += Hex[byte & 0xF];
    }
    return out;
}

// The display and its clock, and the options that only one display has.
void SettleDisplay(const GivenOptions& given, PlatformConfig& config) {
    config.display = given.display.value_or(DisplayKind::Sdl);
    // An empty optional compares unequal, so sdl taken by default does not count as chosen.
    config.sdlChosen = given.display == DisplayKind::Sdl;
    bool headless = config.display == DisplayKind::Headless;
    config.clock = given.clock.value_or(headless ? ClockKind::Virtual : ClockKind::Real);
    config.colors = given.colors.value_or(256);
    config.tick = given.tick.value_or(1);

    if (given.startTick) {
        // Tests the settled clock, so a headless run needs no --clock for --start-tick.
        if (config.clock != ClockKind::Virtual)
            throw OptionError("--start-tick sets the virtual clock: add --clock=virtual");
        config.startTick = *given.startTick;
    }
    if (given.window && headless) throw OptionError("--window is for --display=sdl");
    if (given.monitors && headless) throw OptionError("--monitors is for --display=sdl");
    if (given.monitors) config.monitors = *given.monitors;
}

void SettleScale(const GivenOptions& given, PlatformConfig& config) {
    if (!given.scale) return;
    if (config.display == DisplayKind::Headless) throw OptionError("--scale is for --display=sdl");
    // A host's window is drawn pixel for pixel, in the size the host gave it.
    if (given.root || given.windowId)
        throw OptionError(
            "--scale is not for --root or --window-id: the host's window is shown pixel "
            "for pixel");
    config.scale = given.scale;
}

// A screen-saver host's options stand for the saver's command line.
void SettleCommandLine(const GivenOptions& given, const EnvironmentLookup& environment,
                       StartupOptions& options) {
    PlatformConfig& config = options.config;
    if (given.root || given.windowId) {
        if (!given.rest.empty())
            throw OptionError("--root and --window-id run the saver: no command line " +
                              InQuotes(Joined(given.rest)) + " can follow them");
        config.hostedByScreenSaver = true;
        config.hostWindowId = given.windowId;
        // An ID on the command line wins, and the variable is then not read. An unset or empty
        // variable leaves hostWindowId without a value; a malformed one is an error.
        if (!config.hostWindowId) {
            if (auto variable = environment("XSCREENSAVER_WINDOW");
                variable && !variable->empty()) {
                auto id = ParseWindowId(*variable);
                if (!id)
                    throw OptionError("XSCREENSAVER_WINDOW=" + *variable +
                                      ": not a window id (decimal or 0x hex)");
                config.hostWindowId = id;
            }
        }
        // Makes the IsSaverCommandLine tests below see a hosted run as the saver, so config.window
        // is true only if --window was given.
        options.commandLine = "/s";
    } else {
        options.commandLine = Joined(given.rest);
    }
    config.window = given.window || !IsSaverCommandLine(options.commandLine);
    // Setup's dialogs are windows of the user's desktop, placed as on a screen the size of
    // the monitor they open on; a page has one canvas for its screen.
    config.desktopWindows = config.display == DisplayKind::Sdl && !ShownOnAPage &&
                            !IsSaverCommandLine(options.commandLine);
}

// The screen's size, and where the headless cursor rests on it.
void SettleScreen(const GivenOptions& given, PlatformConfig& config) {
    bool headless = config.display == DisplayKind::Headless;
    if (given.screen) {
        config.screenWidth = given.screen->width;
        config.screenHeight = given.screen->height;
    } else if (headless || (config.window && !config.desktopWindows)) {
        // With this, a headless screen has a size on every path, which the cursor code below and
        // SettleVideo read without testing. Full screen and setup's desktop windows keep none
        // unless --screen is given.
        config.screenWidth = DefaultWidth;
        config.screenHeight = DefaultHeight;
    }
    if (given.cursor) {
        if (!headless) throw OptionError("--cursor is for --display=headless");
        // Coordinates count from 0: on a 640x480 screen 639,479 is the last point, and x = 640
        // lies outside.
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
}

void SettleSnapshotsAndScript(const GivenOptions& given, PlatformConfig& config) {
    bool headless = config.display == DisplayKind::Headless;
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
}

void SettleVideo(const GivenOptions& given, PlatformConfig& config) {
    // Stands before the early return, or a lone --fps would be dropped without a word.
    if (given.fps && !given.video)
        throw OptionError("--fps is the frame rate of --video: add --video=FILE");
    if (!given.video) return;
    // A recording is bounded by the run's end, and its frames by the virtual clock.
    if (config.display != DisplayKind::Headless)
        throw OptionError("--video is for --display=headless");
    // Headless defaults to the virtual clock, so only an explicit --clock=real fails here.
    if (config.clock != ClockKind::Virtual)
        throw OptionError("--video records on the virtual clock: leave out --clock=real");
    // ReadAt sorts the times and stores no empty list, so back() exists and is the latest. It is 0
    // only when no other time was given: "--at=0,500" passes.
    if (given.at && given.at->back() == 0)
        throw OptionError("--video with --at=0 would end the run before its first frame");
    // Waits until the size is settled, so it cannot be in ReadVideo: 641x480 is refused for .mp4
    // but not for .webm or .webp.
    if (VideoFormatOf(*given.video) == VideoFormat::Mp4 &&
        (*config.screenWidth % 2 != 0 || *config.screenHeight % 2 != 0))
        throw OptionError(
            "--video=" + *given.video + ": H.264 needs an even width and height, not " +
            std::to_string(*config.screenWidth) + "x" + std::to_string(*config.screenHeight));
    config.videoFile = *given.video;
    config.videoFps = given.fps.value_or(DefaultFps);
}

void SettleConfigDir(const GivenOptions& given, const EnvironmentLookup& environment,
                     PlatformConfig& config) {
    // The first usable source wins, and an empty variable counts as unset. The first two name the
    // folder itself; the others get "glimra" added, so HOME=/home/me gives
    // /home/me/.config/glimra.
    if (given.configDir) {
        config.configDir = *given.configDir;
    } else if (auto dir = environment("GLIMRA_CONFIG_DIR"); dir && !dir->empty()) {
        config.configDir = *dir;
    } else if (auto xdg = environment("XDG_CONFIG_HOME");
               xdg && !xdg->empty() && (*xdg)[0] == '/') {
        // Only an absolute path gets here; a relative XDG_CONFIG_HOME is passed over and HOME is
        // tried.
        config.configDir = std::filesystem::path(*xdg) / "glimra";
    } else if (auto home = environment("HOME"); home && !home->empty()) {
        config.configDir = std::filesystem::path(*home) / ".config" / "glimra";
    } else {
        throw OptionError("no config folder: give --config-dir, or set GLIMRA_CONFIG_DIR or HOME");
    }
}

}  // namespace

// Escaping here lets the throw sites quote arguments and environment values as they came.
OptionError::OptionError(const std::string& what) : std::runtime_error(OneLine(what)) {}

std::optional<std::string> ProcessEnvironment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    // Unset gives no value, while a variable set to nothing gives an empty string; the parser's
    // steps test for that themselves.
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

namespace {

// Command lines are told apart without regard to case, as on the system they come from.
std::string FoldedCase(std::string_view commandLine) {
    std::string folded(commandLine);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

}  // namespace

// The whole line has to match, so "help me" is no request for help and goes on as an ordinary
// command line.
bool IsHelpCommandLine(std::string_view commandLine) {
    const std::string folded = FoldedCase(commandLine);
    return folded == "-h" || folded == "-help" || folded == "help" || folded == "/?" ||
           folded == "-?";
}

bool IsSaverCommandLine(std::string_view commandLine) {
    const std::string folded = FoldedCase(commandLine);
    return folded == "/s" || folded == "-s" || folded == "s";
}

OptionParser::OptionParser(EnvironmentLookup environment) : environment_(std::move(environment)) {}

StartupOptions OptionParser::parse(const std::vector<std::string>& args) const {
    GivenOptions given;
    ArgumentReader(args, given).run();

    StartupOptions options;
    // The whole line is read by now, so an unknown option after --help is still an error. The
    // Settle checks are skipped, though: "--help --fps=5" passes without --video.
    if (given.action) {
        options.action = *given.action;
        return options;
    }
    // The ways a user of either system asks for help; after "--" the module gets them.
    if (!given.restAfterDashes && IsHelpCommandLine(Joined(given.rest))) {
        options.action = StartupAction::Help;
        return options;
    }
    // In this order: each step may rely on what the steps before it settled.
    SettleDisplay(given, options.config);
    SettleScale(given, options.config);
    SettleCommandLine(given, environment_, options);
    SettleScreen(given, options.config);
    SettleSnapshotsAndScript(given, options.config);
    SettleVideo(given, options.config);
    SettleConfigDir(given, environment_, options.config);
    return options;
}

}  // namespace glimra
