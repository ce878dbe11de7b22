// What the benchmarks that time whole runs of the real binary share: folders of their own
// for its files, and timed runs that wait for it without reading its output.
#pragma once

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace glimra::bench {

// A new, empty folder under the system's temporary folder, named after `what`, removed with
// all it holds when the benchmark is done.
class FreshFolder {
public:
    explicit FreshFolder(const char* what) {
        std::random_device seed;
        path_ =
            std::filesystem::temp_directory_path() /
            (std::string("glimra-bench-") + what + "-" + std::to_string(std::mt19937_64(seed())()));
        std::filesystem::create_directories(path_);
    }
    ~FreshFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    FreshFolder(const FreshFolder&) = delete;
    FreshFolder& operator=(const FreshFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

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

// Times each run of the binary with `args` as the benchmark's manual time, after `prepare`
// outside the timing. The first run `succeeded` refuses skips the benchmark, naming the run
// as `what` with its exit code.
template <typename Prepare, typename Succeeded>
void TimeRuns(benchmark::State& state, const std::vector<std::string>& args, Prepare prepare,
              Succeeded succeeded, const std::string& what) {
    for (auto _ : state) {
        prepare();
        auto begin = std::chrono::steady_clock::now();
        int code = Run(args);
        auto end = std::chrono::steady_clock::now();
        if (!succeeded(code)) {
            state.SkipWithError((what + " failed with exit code " + std::to_string(code)).c_str());
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    }
}

}  // namespace glimra::bench
