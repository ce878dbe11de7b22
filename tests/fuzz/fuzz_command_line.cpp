// The start-up's option parser on any arguments (the input split at zero bytes; the first
// piece is $XSCREENSAVER_WINDOW): it gives a sound configuration, or an OptionError with a
// one-line message; nothing else escapes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "options.h"

// Turns the fuzzer's bytes into a made-up environment and argument list, parses them, and checks
// the rules a configuration must keep before a run may start. Results that ask for any other
// action are accepted unchecked. An OptionError is a valid outcome if its message is one line; any
// other exception leaves the function and counts as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace glimra;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> pieces;
    // Yields at least one piece even for empty input, so front() and begin() + 1 below are valid.
    // A closing zero byte adds an empty last argument: "5\0-a\0" gives "5", "-a" and "".
    for (;;) {
        std::size_t zero = input.find('\0');
        pieces.emplace_back(input.substr(0, zero));
        if (zero == std::string_view::npos) break;
        input.remove_prefix(zero + 1);
    }
    std::string hostWindow = pieces.front();
    std::vector<std::string> args(pieces.begin() + 1, pieces.end());
    // The host window variable is always set here, though it may be empty; names other than these
    // two read as unset.
    OptionParser parser([&](const std::string& name) -> std::optional<std::string> {
        if (name == "XSCREENSAVER_WINDOW") return hostWindow;
        if (name == "HOME") return std::string("/home/fuzz");
        return std::nullopt;
    });
    try {
        StartupOptions options = parser.parse(args);
        if (options.action != StartupAction::Run) return 0;
        const PlatformConfig& config = options.config;
        FuzzCheck(!config.configDir.empty(), "a run has a config folder");
        if (config.screenWidth || config.screenHeight)
            FuzzCheck(config.screenWidth && config.screenHeight && *config.screenWidth >= 1 &&
                          *config.screenWidth <= 16383 && *config.screenHeight >= 1 &&
                          *config.screenHeight <= 16383,
                      "a screen has both sides, 1 to 16383");
        // screenHeight is read without a test of its own because the check above has already
        // stopped a run with only one side set. On a screen 640 wide, cursorX may be 0 to 639.
        if (config.display == DisplayKind::Headless)
            FuzzCheck(config.screenWidth && config.cursorX && config.cursorY &&
                          *config.cursorX >= 0 && *config.cursorX < *config.screenWidth &&
                          *config.cursorY >= 0 && *config.cursorY < *config.screenHeight,
                      "a headless run's cursor rests on its screen");
        if (config.hostedByScreenSaver)
            FuzzCheck(options.commandLine == "/s", "a host's run is the saver");
    } catch (const OptionError& error) {
        FuzzCheck(IsOneLine(error.what()), "an option error is one line", error.what());
    }
    return 0;
}
