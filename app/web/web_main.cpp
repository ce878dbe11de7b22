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
#include "startup.h"

namespace {

std::optional<std::string> ValueOf(const std::vector<std::string>& args, const std::string& name) {
    for (const std::string& arg : args) {
        if (arg == "--") break;
        if (arg.rfind(name + "=", 0) == 0) return arg.substr(name.size() + 1);
    }
    return std::nullopt;
}

// The snapshot the run wrote last: --record's folder, --at's last time.
std::optional<std::filesystem::path> LastSnapshot(const std::vector<std::string>& args) {
    auto folder = ValueOf(args, "--record");
    auto times = ValueOf(args, "--at");
    if (!folder || !times) return std::nullopt;
    return std::filesystem::path(*folder) / (times->substr(times->rfind(',') + 1) + ".png");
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
