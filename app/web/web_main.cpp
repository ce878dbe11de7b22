// The page's start-up: the program's own start-up on the arguments the page made of its
// address. A run on the virtual clock is a headless recording; the page then shows the
// snapshot of its last time, so that it stops showing exactly that picture.
#include <emscripten.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "display/web/still_frame.h"
#include "options.h"
#include "startup.h"

namespace {

// The snapshot the run wrote last: at --at's last time, in --record's folder. None when
// the options name none, or were refused (the start-up has said why).
std::optional<std::filesystem::path> LastSnapshot(const std::vector<std::string>& args) {
    try {
        const glimra::PlatformConfig config = glimra::OptionParser().parse(args).config;
        if (!config.recordDir || config.atTimes.empty()) return std::nullopt;
        return *config.recordDir / (std::to_string(config.atTimes.back()) + ".png");
    } catch (const glimra::OptionError&) {
        return std::nullopt;
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    int exitCode = glimra::ExitStatus(glimra::RunStartup(args, std::cout, std::cerr));
    if (auto still = LastSnapshot(args); still && std::filesystem::exists(*still)) {
        std::string error;
        if (!glimra::ShowStillFrame(*still, error)) std::cerr << "glimra: " << error << '\n';
    }
    // A main that waited for the page does not end the run by returning.
    emscripten_force_exit(exitCode);
    return exitCode;
}
