/*
 * Checks the command-line parser from outside: arguments and a made-up environment go in, and the
 * parsed options, the error text or the help text are compared with what is expected. Parse and
 * ErrorOf build a new parser for each call, so no case leans on an earlier one. The tables of
 * cases are walked with EXPECT macros, so a failing row is reported and the walk goes on to the
 * next. The last two tests take the help text apart, which ties what it lists to what the parser
 * accepts.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "options.h"

namespace glimra {
namespace {

using Args = std::vector<std::string>;
using Env = std::map<std::string, std::string>;

// The lambda holds its own copy of the map, so the lookup stays usable after this function has
// returned. A missing name gives nullopt and a name set to nothing gives an empty string, which
// lets a test tell an unset variable from an empty one.
EnvironmentLookup EnvironmentOf(Env env) {
    return [env](const std::string& name) -> std::optional<std::string> {
        // The captured map is const inside the lambda, so operator[] would not compile; find also
        // leaves absent names absent.
        auto it = env.find(name);
        if (it == env.end()) return std::nullopt;
        return it->second;
    };
}

// HOME is set by default because parsing fails when no config folder can be worked out. Tests of
// other options can then ignore the environment, and a test that wants it bare passes an empty
// map.
StartupOptions Parse(const Args& args, Env env = {{"HOME", "/home/u"}}) {
    return OptionParser(EnvironmentOf(std::move(env))).parse(args);
}

// Turns a refusal into its text. Only OptionError is caught, so an exception of another type
// escapes and fails the test instead of passing for a proper message.
std::string ErrorOf(const Args& args, Env env = {{"HOME", "/home/u"}}) {
    try {
        Parse(args, std::move(env));
    } catch (const OptionError& error) {
        return error.what();
    }
    // Stands for a parse that succeeded. It holds none of the fragments the error tests look for,
    // so a bad argument that is accepted fails there, and the help test compares against it word
    // for word.
    return "(no error)";
}

TEST(Options, DefaultsFollowTheDisplay) {
    auto sdl = Parse({"/s"});
    EXPECT_EQ(sdl.action, StartupAction::Run);
    EXPECT_EQ(sdl.config.display, DisplayKind::Sdl);
    EXPECT_EQ(sdl.config.clock, ClockKind::Real);
    EXPECT_EQ(sdl.config.colors, 256);
    EXPECT_FALSE(sdl.config.screenWidth) << "full screen takes the display's size";
    EXPECT_FALSE(sdl.config.window);
    EXPECT_FALSE(sdl.config.cursorX);
    EXPECT_EQ(sdl.config.startTick, 0u);
    EXPECT_EQ(sdl.config.tick, 1u);
    EXPECT_TRUE(sdl.config.atTimes.empty());
    EXPECT_FALSE(sdl.config.recordDir);
    EXPECT_FALSE(sdl.config.scriptFile);
    EXPECT_FALSE(sdl.config.hostedByScreenSaver);
    EXPECT_EQ(sdl.commandLine, "/s");

    // With no size, clock or cursor given, headless fills in all three. The cursor goes to the
    // middle of the screen: 640 / 2 = 320 and 480 / 2 = 240.
    auto headless = Parse({"--display=headless", "/s"});
    EXPECT_EQ(headless.config.clock, ClockKind::Virtual);
    EXPECT_EQ(headless.config.screenWidth, 640);
    EXPECT_EQ(headless.config.screenHeight, 480);
    EXPECT_EQ(headless.config.cursorX, 320);
    EXPECT_EQ(headless.config.cursorY, 240);

    // Odd sides show which way the halving goes: 7 / 2 gives 3 and 5 / 2 gives 2. The cursor
    // follows the size given with --screen, not the default 640x480.
    auto odd = Parse({"--display=headless", "--screen=7x5", "/s"});
    EXPECT_EQ(odd.config.cursorX, 3) << "the centre rounds down";
    EXPECT_EQ(odd.config.cursorY, 2);

    // Setup mode on sdl shows its windows on the desktop, on a screen of the monitor's
    // size unless told; the saver in a window stays one window of 640x480.
    auto setup = Parse({"/c"});
    EXPECT_TRUE(setup.config.window);
    EXPECT_TRUE(setup.config.desktopWindows);
    EXPECT_FALSE(setup.config.screenWidth) << "the monitor's size";
    auto told = Parse({"--screen=800x600", "/c"});
    EXPECT_EQ(told.config.screenWidth, 800);
    auto windowed = Parse({"--window", "/s"});
    EXPECT_FALSE(windowed.config.desktopWindows);
    EXPECT_EQ(windowed.config.screenWidth, 640);
    EXPECT_FALSE(sdl.config.desktopWindows);
    EXPECT_FALSE(Parse({"--display=headless", "/c"}).config.desktopWindows)
        << "headless composes the desktop";
}

TEST(Options, EveryValueIsTaken) {
    // The values differ from the defaults wherever there is one, so an option that was read and
    // then dropped would show. The cursor sits on the last column of the screen, 1023 of 0 to
    // 1023, and the times come unsorted with 5000 twice.
    auto o = Parse({"--display=headless", "--screen=1024x768", "--colors=16777216", "--clock=real",
                    "--cursor=1023,0", "--config-dir=/tmp/c", "--record=shots",
                    "--at=5000,1000,5000,0", "--script=in.txt", "--tick=55", "/S"});
    EXPECT_EQ(o.config.screenWidth, 1024);
    EXPECT_EQ(o.config.screenHeight, 768);
    EXPECT_EQ(o.config.colors, 16777216);
    EXPECT_EQ(o.config.clock, ClockKind::Real);
    EXPECT_EQ(o.config.tick, 55u);
    EXPECT_EQ(o.config.cursorX, 1023);
    EXPECT_EQ(o.config.cursorY, 0);
    EXPECT_EQ(o.config.configDir, "/tmp/c");
    EXPECT_EQ(o.config.recordDir, std::filesystem::path("shots"));
    EXPECT_EQ(o.config.atTimes, (std::vector<std::uint32_t>{0, 1000, 5000}))
        << "taken in increasing order, a repeat once";
    EXPECT_EQ(o.config.scriptFile, std::filesystem::path("in.txt"));
    EXPECT_EQ(o.commandLine, "/S");

    // The options that headless refuses or already has by default are tried here on sdl: --window
    // and a virtual clock. 4294967295 is the largest start tick, as it fills 32 unsigned bits; one
    // more is refused in the table of bad values.
    auto sdl = Parse({"--window", "--screen=800x600", "--clock=virtual", "--start-tick=4294967295",
                      "--colors=16", "/s"});
    EXPECT_TRUE(sdl.config.window);
    EXPECT_EQ(sdl.config.screenWidth, 800);
    EXPECT_EQ(sdl.config.clock, ClockKind::Virtual);
    EXPECT_EQ(sdl.config.startTick, 4294967295u);
    EXPECT_EQ(sdl.config.colors, 16);

    EXPECT_EQ(Parse({"--colors=65536"}).config.colors, 65536);
    EXPECT_EQ(Parse({"--colors=256", "--colors=16"}).config.colors, 16) << "the last one counts";
    // Both ends of the range of a screen side in one argument. The neighbours just outside, 0 and
    // 16384, are among the refused values.
    auto sides = Parse({"--display=headless", "--screen=16383x1"});
    EXPECT_EQ(sides.config.screenWidth, 16383);
    EXPECT_EQ(sides.config.screenHeight, 1);
}

TEST(Options, AVideoTakesItsFileAndRate) {
    struct Case {
        Args args;
        std::filesystem::path file;
        int fps;
    };
    // A missing --fps means 30, while 1 and 120 are the lowest and highest rates taken. The ending
    // is recognised in any mix of cases, as a.WebP shows, and the file name itself keeps its
    // spelling. The order of --fps and --video does not matter.
    const Case cases[] = {
        {{"--video=out/a.webm"}, "out/a.webm", 30},
        {{"--video=a.WebP", "--fps=1"}, "a.WebP", 1},
        {{"--fps=120", "--video=a.mp4", "--at=1"}, "a.mp4", 120},
        // Odd sizes are no matter for VP9 and WebP.
        {{"--screen=641x481", "--video=a.webm"}, "a.webm", 30},
        {{"--record=shots", "--at=0,500", "--video=a.webp"}, "a.webp", 30},
    };
    for (const auto& c : cases) {
        // Each case gets the headless display in front, because --video is refused on sdl and the
        // rows would fail for that reason alone.
        Args args{"--display=headless"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto o = Parse(args);
        EXPECT_EQ(o.config.videoFile, c.file) << ::testing::PrintToString(c.args);
        EXPECT_EQ(o.config.videoFps, c.fps) << ::testing::PrintToString(c.args);
    }
    EXPECT_FALSE(Parse({"--display=headless"}).config.videoFile);
}

TEST(Options, TheCommandLineIsWhatFollowsTheOptions) {
    struct Case {
        Args args;
        std::string commandLine;
        bool window;
    };
    // Options end at the first argument that is not one, or at "--", which is dropped; a second
    // "--" belongs to the command line. What follows is joined with single blanks and otherwise
    // left alone, so "a  b" keeps its two. The window flag is off only when the joined line is
    // exactly a saver line and --window was not given. An empty last argument still adds its
    // blank: "/s" and "" become "/s ", which is no saver line, so that row expects a window.
    const Case cases[] = {
        {{}, "", true},
        {{"/s"}, "/s", false},
        {{"-s"}, "-s", false},
        {{"S"}, "S", false},
        {{"/s", "x"}, "/s x", true},
        {{"/c", "--display=headless"}, "/c --display=headless", true},
        {{"--", "--display=headless"}, "--display=headless", true},
        {{"--", "/s"}, "/s", false},
        {{"--window", "--", "/s"}, "/s", true},
        {{"--", "--", "a"}, "-- a", true},
        {{"-", "a"}, "- a", true},
        {{"/s", ""}, "/s ", true},
        {{"a  b", "c"}, "a  b c", true},
    };
    for (const auto& c : cases) {
        auto o = Parse(c.args);
        EXPECT_EQ(o.commandLine, c.commandLine) << ::testing::PrintToString(c.args);
        EXPECT_EQ(o.config.window, c.window) << ::testing::PrintToString(c.args);
    }
}

TEST(Options, TellingOptionsNeedNoValidation) {
    struct Case {
        Args args;
        StartupAction action;
    };
    // --record=x without --at would be an error in a normal run, so its row proves that the checks
    // are skipped. When two of these options are given, the first one decides.
    const Case cases[] = {
        {{"--help"}, StartupAction::Help},
        {{"--version"}, StartupAction::Version},
        {{"--module-info"}, StartupAction::ModuleInfo},
        {{"--record=x", "--help"}, StartupAction::Help},
        {{"--version", "--help"}, StartupAction::Version},
    };
    // The explicit empty environment replaces the default HOME. With no config folder to be found,
    // a normal run would be refused here, so these actions must be settled before the folder is
    // looked for.
    for (const auto& c : cases)
        EXPECT_EQ(Parse(c.args, {}).action, c.action) << ::testing::PrintToString(c.args);
}

// A Linux user's -h and a Windows user's /? print the help and end with 0, as --help does,
// and validate nothing else; "--" hands them to the module as they are.
TEST(Options, TheWordsThatAskForHelpPrintIt) {
    struct Case {
        Args args;
        StartupAction action;
        std::string commandLine;  // with Run
    };
    // A help word counts only when it is the whole command line: after options it still works, but
    // "help me" and "/? /s" go to the module. Case does not matter, as -H and HELP show. The near
    // misses -hh, /h and a bare ? are ordinary command lines.
    const Case cases[] = {
        {{"-h"}, StartupAction::Help, ""},
        {{"-help"}, StartupAction::Help, ""},
        {{"help"}, StartupAction::Help, ""},
        {{"/?"}, StartupAction::Help, ""},
        {{"-?"}, StartupAction::Help, ""},
        {{"-H"}, StartupAction::Help, ""},
        {{"HELP"}, StartupAction::Help, ""},
        {{"--window", "/?"}, StartupAction::Help, ""},
        {{"--record=x", "-h"}, StartupAction::Help, ""},
        {{"--", "help"}, StartupAction::Run, "help"},
        {{"--", "/?"}, StartupAction::Run, "/?"},
        {{"help", "me"}, StartupAction::Run, "help me"},
        {{"/?", "/s"}, StartupAction::Run, "/? /s"},
        {{"-hh"}, StartupAction::Run, "-hh"},
        {{"/h"}, StartupAction::Run, "/h"},
        {{"?"}, StartupAction::Run, "?"},
    };
    for (const auto& c : cases) {
        auto o = Parse(c.args, {{"HOME", "/home/u"}});
        EXPECT_EQ(o.action, c.action) << ::testing::PrintToString(c.args);
        // The Help rows leave commandLine empty as a filler, so it is compared only where the
        // module would get it.
        if (c.action == StartupAction::Run) {
            EXPECT_EQ(o.commandLine, c.commandLine) << ::testing::PrintToString(c.args);
        }
    }
}

TEST(Options, MonitorsMirrorUnlessTold) {
    struct Case {
        Args args;
        MonitorMode mode;
    };
    // The first row leaves the option out and the second names the default, so both must give
    // Mirror.
    const Case cases[] = {
        {{"/s"}, MonitorMode::Mirror},
        {{"--monitors=mirror", "/s"}, MonitorMode::Mirror},
        {{"--monitors=span", "/s"}, MonitorMode::Span},
        {{"--monitors=primary", "/s"}, MonitorMode::Primary},
        // One command for both modes: setup, in a window, leaves the choice unused.
        {{"--monitors=span", "/c"}, MonitorMode::Span},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parse(c.args).config.monitors, c.mode) << ::testing::PrintToString(c.args);
}

TEST(Options, TheScaleIsTheDesktopsUnlessTold) {
    struct Case {
        Args args;
        std::optional<int> scale;
    };
    // A missing option stays nullopt rather than becoming 1, so a scale of 1 that the user asked
    // for can be told from no choice at all. 1 and 4 are the ends of the range; 0 and 5 are
    // refused in the table of bad values.
    const Case cases[] = {
        {{"/s"}, std::nullopt},
        {{"--scale=1", "/s"}, 1},
        {{"--scale=4", "/c"}, 4},
        {{"--scale=2", "--window", "--screen=320x200", "/s"}, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parse(c.args).config.scale, c.scale) << ::testing::PrintToString(c.args);
}

TEST(Options, BadOptionsAndValuesAreOneClearLine) {
    struct Case {
        Args args;
        std::string says;
    };
    // Each row holds a fragment its message must contain, so the wording around it may change
    // freely. Where an option depends on others, the row supplies them, so that the rule under
    // test is the one that fails: 4294967296 comes with the headless display, as on the real clock
    // --start-tick would be refused whatever its value. Several rows sit just past a limit: on a
    // screen 640 wide the columns run from 0 to 639, so a cursor at 640 is outside.
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"--display"}, "--display needs a value"},
        {{"--display=x11"}, "sdl or headless"},
        {{"--window=yes"}, "--window takes no value"},
        {{"--help=me"}, "--help takes no value"},
        {{"--screen=640"}, "WIDTHxHEIGHT"},
        {{"--screen=0x480"}, "1 to 16383"},
        {{"--screen=16384x480"}, "1 to 16383"},
        {{"--screen=640x-1"}, "1 to 16383"},
        {{"--screen=640x480x2"}, "WIDTHxHEIGHT"},
        {{"--colors=255"}, "256, 16, 65536 or 16777216"},
        {{"--colors="}, "256, 16, 65536 or 16777216"},
        {{"--clock=fast"}, "real or virtual"},
        {{"--tick=54"}, "1 or 55 milliseconds"},
        {{"--tick="}, "1 or 55 milliseconds"},
        {{"--tick"}, "--tick needs a value"},
        {{"--display=headless", "--start-tick=4294967296"}, "0 to 4294967295"},
        {{"--display=headless", "--start-tick=-1"}, "0 to 4294967295"},
        {{"--start-tick=5"}, "--start-tick sets the virtual clock"},
        {{"--display=headless", "--clock=real", "--start-tick=5"}, "virtual clock"},
        {{"--display=headless", "--cursor=640,0"}, "outside the 640x480 screen"},
        {{"--display=headless", "--cursor=0,480"}, "outside"},
        {{"--display=headless", "--screen=10x10", "--cursor=10,3"}, "outside the 10x10 screen"},
        {{"--display=headless", "--cursor=5"}, "X,Y"},
        {{"--display=headless", "--cursor=-1,5"}, "X,Y"},
        {{"--cursor=1,1"}, "--cursor is for --display=headless"},
        {{"--display=headless", "--window"}, "--window is for --display=sdl"},
        {{"--monitors=all"}, "mirror, span or primary"},
        {{"--monitors"}, "--monitors needs a value"},
        {{"--display=headless", "--monitors=span", "/s"}, "--monitors is for --display=sdl"},
        {{"--scale=0"}, "--scale=0: the scale is a whole number from 1 to 4"},
        {{"--scale=5"}, "from 1 to 4"},
        {{"--scale=1.5"}, "from 1 to 4"},
        {{"--scale="}, "from 1 to 4"},
        {{"--scale"}, "--scale needs a value"},
        {{"--display=headless", "--scale=2"}, "--scale is for --display=sdl"},
        {{"--root", "--scale=2"}, "--scale is not for --root or --window-id"},
        {{"--at="}, "'' is not a time"},
        {{"--at=1,,2"}, "'' is not a time"},
        {{"--at=1,x"}, "'x' is not a time"},
        {{"--at=2147483648"}, "0 to 2147483647"},
        {{"--display=headless", "--record=d"}, "--record needs --at"},
        {{"--record=d", "--at=1"}, "--record is for --display=headless"},
        {{"--record=", "--at=1"}, "--record needs a folder"},
        {{"--script=s.txt"}, "--script is for --display=headless"},
        {{"--config-dir="}, "--config-dir needs a folder"},
        {{"--window-id"}, "--window-id needs a window id"},
        {{"-window-id"}, "-window-id needs a window id"},
        {{"--window-id=0xZZ"}, "not a window id"},
        {{"--window-id=-5"}, "not a window id"},
        {{"--window-id", " 5"}, "not a window id"},
        {{"--display=headless", "--root", "/s"}, "no command line '/s'"},
        // What an argument brings into the message cannot break its line.
        {{"--frob\nnicate"}, "unknown option '--frob\\x0Anicate'"},
        {{"--display=\x1B[2J\r"}, "--display=\\x1B[2J\\x0D: the display"},
        {{"--display=headless", "--video="}, "--video needs a file"},
        {{"--display=headless", "--video=a.avi"},
         "--video=a.avi: the video is .webm, .mp4 or .webp"},
        {{"--display=headless", "--video=webm"}, "the video is .webm, .mp4 or .webp"},
        {{"--video=a.webm"}, "--video is for --display=headless"},
        {{"--display=headless", "--clock=real", "--video=a.webm"},
         "--video records on the virtual clock"},
        {{"--display=headless", "--video=a.webm", "--at=0"}, "before its first frame"},
        {{"--display=headless", "--screen=641x480", "--video=a.mp4"},
         "H.264 needs an even width and height, not 641x480"},
        {{"--display=headless", "--screen=640x7", "--video=a.MP4"}, "even width and height"},
        {{"--display=headless", "--fps=30"}, "--fps is the frame rate of --video"},
        {{"--display=headless", "--video=a.webp", "--fps=0"}, "from 1 to 120"},
        {{"--display=headless", "--video=a.webp", "--fps=121"}, "from 1 to 120"},
        {{"--display=headless", "--video=a.webp", "--fps=2.5"}, "from 1 to 120"},
        {{"--display=headless", "--video=a.webp", "--fps"}, "--fps needs a value"},
    };
    for (const auto& c : cases) {
        std::string message = ErrorOf(c.args);
        EXPECT_NE(message.find(c.says), std::string::npos)
            << ::testing::PrintToString(c.args) << " said: " << message;
        // The rows with a newline or an escape character in an argument need this check: the
        // message must show them as \x0A or \x1B, so it stays one line on a terminal.
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
}

TEST(Options, TheConfigFolderComesFromTheEnvironment) {
    struct Case {
        Env env;
        Args args;
        std::string dir;
    };
    // The order of preference is --config-dir, GLIMRA_CONFIG_DIR, XDG_CONFIG_HOME, then HOME. The
    // first two name the folder itself and are used as given, even a relative --config-dir. The
    // other two name a parent, to which /glimra or /.config/glimra is added. A variable that is
    // set but empty is passed over like an unset one.
    const Case cases[] = {
        {{{"GLIMRA_CONFIG_DIR", "/g"}, {"XDG_CONFIG_HOME", "/x"}, {"HOME", "/h"}}, {}, "/g"},
        {{{"GLIMRA_CONFIG_DIR", ""}, {"XDG_CONFIG_HOME", "/x"}, {"HOME", "/h"}}, {}, "/x/glimra"},
        {{{"XDG_CONFIG_HOME", "/x"}, {"HOME", "/h"}}, {}, "/x/glimra"},
        // A relative XDG_CONFIG_HOME is to be ignored.
        {{{"XDG_CONFIG_HOME", "rel"}, {"HOME", "/h"}}, {}, "/h/.config/glimra"},
        {{{"HOME", "/h"}}, {}, "/h/.config/glimra"},
        {{{"GLIMRA_CONFIG_DIR", "/g"}}, {"--config-dir=/mine"}, "/mine"},
        {{}, {"--config-dir=rel/dir"}, "rel/dir"},
    };
    for (const auto& c : cases) EXPECT_EQ(Parse(c.args, c.env).config.configDir, c.dir) << c.dir;

    // With no variable set and no option there is nothing to build a folder from, and the parser
    // refuses instead of falling back on some default.
    EXPECT_NE(ErrorOf({}, {}).find("no config folder"), std::string::npos);
}

TEST(Options, AScreenSaverHostRunsTheSaverUnlocked) {
    struct Case {
        Args args;
        Env env;
        std::optional<unsigned long> id;
    };
    // The id given with --window-id wins over XSCREENSAVER_WINDOW, and --root with neither leaves
    // it unset. Ids are read like C numbers: 0x or 0X means hexadecimal, a leading 0 means octal,
    // so "010" is 8, and the rest are decimal. The value may follow an equals sign or be the next
    // argument, and one dash works as well as two. A closing "--" with nothing after it is
    // harmless.
    const Case cases[] = {
        {{"--root"}, {}, std::nullopt},
        {{"-root"}, {}, std::nullopt},
        {{"--root"}, {{"XSCREENSAVER_WINDOW", "0x1A00007"}}, 0x1A00007},
        {{"-root"}, {{"XSCREENSAVER_WINDOW", "1234"}}, 1234},
        {{"--root", "--window-id", "0x2C0000E"}, {{"XSCREENSAVER_WINDOW", "0x1"}}, 0x2C0000E},
        {{"--root", "--window-id=42"}, {}, 42},
        {{"-window-id", "0X10"}, {}, 16},
        {{"--window-id", "010"}, {}, 8},
        {{"-root", "-window-id", "7", "--"}, {}, 7},
    };
    // Taken by value because HOME is added to the environment and the table is const. Without it
    // the rows that set no other variable would be refused for want of a config folder.
    for (auto c : cases) {
        c.env["HOME"] = "/h";
        auto o = Parse(c.args, c.env);
        EXPECT_TRUE(o.config.hostedByScreenSaver) << ::testing::PrintToString(c.args);
        EXPECT_EQ(o.config.hostWindowId, c.id) << ::testing::PrintToString(c.args);
        // No row passes /s: the parser supplies it for a host. A command line given beside --root
        // is refused, as the table of bad values shows.
        EXPECT_EQ(o.commandLine, "/s");
        EXPECT_FALSE(o.config.window);
    }
    // A host id that cannot be read is an error naming the variable, not a silent return to
    // running without an id.
    EXPECT_NE(ErrorOf({"--root"}, {{"HOME", "/h"}, {"XSCREENSAVER_WINDOW", "win"}})
                  .find("XSCREENSAVER_WINDOW=win: not a window id"),
              std::string::npos);
}

TEST(Options, SaverCommandLines) {
    struct Case {
        const char* line;
        bool saver;
    };
    // The whole line must match: at most one slash or dash, then s in either case. A blank on
    // either side, a doubled slash or anything further makes it another command line, which is why
    // the joined line "/s " opens a window in the test above.
    const Case cases[] = {
        {"/s", true},    {"/S", true},   {"-s", true},   {"-S", true},   {"s", true},
        {"S", true},     {"", false},    {"/c", false},  {"/s ", false}, {" /s", false},
        {"/s x", false}, {"//s", false}, {"/ss", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsSaverCommandLine(c.line), c.saver) << c.line;
}

TEST(Options, HelpNamesEveryOptionWithItsDefault) {
    std::string help = OptionParser::helpText();
    // These are the spellings as shown to the user, placeholders included, so rewording a
    // placeholder in the help means changing it here too. The last two entries are no options but
    // facts the defaults must mention.
    for (const char* name : {"--display=sdl|headless",
                             "--window",
                             "--screen=WxH",
                             "--scale=N",
                             "--colors=N",
                             "--clock=real|virtual",
                             "--start-tick=N",
                             "--tick=1|55",
                             "--cursor=X,Y",
                             "--config-dir=DIR",
                             "--record=DIR",
                             "--at=T1,T2",
                             "--script=FILE",
                             "--video=FILE",
                             "--fps=N",
                             "--root",
                             "-root",
                             "--window-id",
                             "--help",
                             "--version",
                             "--module-info",
                             "$GLIMRA_CONFIG_DIR",
                             "640x480"})
        EXPECT_NE(help.find(name), std::string::npos) << name;

    // Each entry of the option list, from its "  -" line up to the next one, states its
    // default; only the three that print something and end have none.
    const std::size_t begin = help.find("Options:");
    // The list ends at the first blank line after its heading; text further down that starts with
    // a dash is not taken for an entry.
    std::istringstream lines(help.substr(begin, help.find("\n\n", begin) - begin));
    std::map<std::string, std::string> entries;  // by the first option an entry names
    // Null until the first entry starts, so the heading is dropped. Later insertions do not move
    // the elements of a std::map, so the pointer stays good while the map grows.
    std::string* entry = nullptr;
    for (std::string line; std::getline(lines, line);) {
        // The key runs from the first dash to the first blank, equals sign or comma: "
        // --display=sdl|headless" is stored under "--display".
        if (line.rfind("  -", 0) == 0)
            entry = &entries[line.substr(2, line.find_first_of(" =,", 2) - 2)];
        // Continuation lines are added to the entry that is open, so a default stated on a later
        // line still counts for its option.
        if (entry != nullptr) *entry += line;
    }
    // Guards the loop below, which would pass without checking a thing if the splitting had found
    // no entries.
    for (const char* name : {"--display", "--window", "--root", "--window-id", "--help"})
        EXPECT_EQ(entries.count(name), 1u) << name;
    for (const auto& [name, text] : entries) {
        bool action = name == "--help" || name == "--version" || name == "--module-info";
        // Compared both ways: an option without a default fails, and so does one of the three
        // actions that claims to have one.
        EXPECT_EQ(text.find("(default: ") != std::string::npos, !action) << text;
    }
}

// The list and the parser come from one table: each spelling the list shows, with a value
// its placeholder stands for, is one the parser takes.
TEST(Options, EveryFormHelpListsIsTaken) {
    struct Sample {
        std::string value;
        Args with;  // what the option needs besides
    };
    // Keyed by the name without dashes, so --root and -root share a sample. An empty value marks
    // an option that takes none. The second member lists the options without which the parser
    // would refuse this one: fps needs a video, and the video needs the headless display.
    const std::map<std::string, Sample> samples = {
        {"display", {"headless", {}}},
        {"window", {"", {}}},
        {"monitors", {"span", {}}},
        {"screen", {"800x600", {}}},
        {"scale", {"2", {}}},
        {"colors", {"16", {}}},
        {"clock", {"virtual", {}}},
        {"start-tick", {"7", {"--display=headless"}}},
        {"tick", {"55", {}}},
        {"cursor", {"1,2", {"--display=headless"}}},
        {"config-dir", {"/c", {}}},
        {"record", {"d", {"--display=headless", "--at=1"}}},
        {"at", {"1,2", {}}},
        {"script", {"s.txt", {"--display=headless"}}},
        {"video", {"v.webm", {"--display=headless"}}},
        {"fps", {"25", {"--display=headless", "--video=v.webm"}}},
        {"root", {"", {}}},
        {"window-id", {"0x2C", {}}},
        {"help", {"", {}}},
        {"version", {"", {}}},
        {"module-info", {"", {}}},
    };
    const std::string help = OptionParser::helpText();
    // 9 is the length of "Options:\n", so reading starts at the first entry.
    const std::size_t begin = help.find("Options:\n") + 9;
    std::istringstream lines(help.substr(begin, help.find("\n\n", begin) - begin));
    std::set<std::string> listed;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("  -", 0) != 0) continue;
        // The spellings end at the first double blank, after which the description starts. The
        // help text must therefore keep at least two blanks between the two columns.
        std::string forms = line.substr(2, line.find("  ", 2) - 2);
        // Walks the spellings, which are parted by a comma and a blank. "--root, -root" has its
        // comma at 6, so the first form is "--root" and the next search starts at 8. The comma
        // inside "--at=T1,T2" has no blank after it and splits nothing. After the last form the
        // position becomes npos, which ends the loop.
        for (std::size_t at = 0; at != std::string::npos;) {
            std::size_t comma = forms.find(", ", at);
            std::string form = forms.substr(at, comma == std::string::npos ? comma : comma - at);
            at = comma == std::string::npos ? comma : comma + 2;

            // Finds where the name stops, and the character there tells how the value is attached.
            // For "--screen=WxH" the cut is 8 and the name starts at 2, which leaves the six
            // letters of "screen". With no cut the count runs past the end and the rest of the
            // form is taken.
            std::size_t cut = form.find_first_of("= ");
            std::string name =
                form.substr(form.find_first_not_of('-'), cut - form.find_first_not_of('-'));
            // Has to stop the test, because samples.at below throws for an unknown name. An option
            // added to the help without a sample here fails at this line.
            ASSERT_EQ(samples.count(name), 1u) << "no sample for " << form;
            listed.insert(name);
            const Sample& sample = samples.at(name);
            Args args = sample.with;
            // The three shapes of a form: a bare switch is passed as listed, "--screen=WxH" keeps
            // its equals sign and gets the sample value in place of the placeholder, and a
            // placeholder after a blank becomes an argument of its own.
            if (cut == std::string::npos) args.push_back(form);
            else if (form[cut] == '=') args.push_back(form.substr(0, cut + 1) + sample.value);
            else args.insert(args.end(), {form.substr(0, cut), sample.value});
            EXPECT_EQ(ErrorOf(args), "(no error)") << form;
        }
    }
    // The check the other way round: an option that has a sample but has dropped out of the help
    // text fails here.
    for (const auto& [name, sample] : samples)
        EXPECT_EQ(listed.count(name), 1u) << name << " is not listed";
}

}  // namespace
}  // namespace glimra
