// What the benchmarks that time whole runs of the real binary share: a folder of their own
// for its files, and a run that waits for it without reading its output.
#pragma once

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace glimra::bench {

// A new, empty folder under the system's temporary folder, named after `what`.
inline std::filesystem::path FreshFolder(const char* what) {
    std::random_device seed;
    auto dir = std::filesystem::temp_directory_path() /
               (std::string("glimra-bench-") + what + "-" + std::to_string(std::mt19937_64(seed())()));
    std::filesystem::create_directories(dir);
    return dir;
}

// Runs the binary with `args` and answers its exit code, or -1 when it could not run.
inline int Run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace glimra::bench
