// Wall time of a whole headless run of the real binary on the virtual clock: 60 saver
// seconds at 1920 x 1080 with the palette stepping every millisecond, a new image every
// 10 seconds and a new palette every 2, and one snapshot at the end.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::filesystem::path FreshFolder(const char* what) {
    std::random_device seed;
    auto dir = std::filesystem::temp_directory_path() /
               (std::string("glimra-bench-") + what + "-" + std::to_string(std::mt19937_64(seed())()));
    std::filesystem::create_directories(dir);
    return dir;
}

// Runs the binary with `args` and answers its exit code, or -1 when it could not run.
int Run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

void BM_HeadlessSaverMinute(benchmark::State& state) {
    std::filesystem::path config = FreshFolder("config");
    std::filesystem::path record = FreshFolder("record");
    std::ofstream(config / "control.ini")
        << "[Screen Saver.Glimra]\nSpeed=100\nImageDuration=10\nPaletteDuration=2\n";
    const std::vector<std::string> args = {
        GLIMRA_BINARY, "--display=headless", "--screen=1920x1080", "--config-dir=" + config.string(),
        "--record=" + record.string(), "--at=60000", "/s"};

    for (auto _ : state) {
        std::filesystem::remove(record / "60000.png");
        auto begin = std::chrono::steady_clock::now();
        int code = Run(args);
        auto end = std::chrono::steady_clock::now();
        if (code != 0 || !std::filesystem::exists(record / "60000.png")) {
            state.SkipWithError(("the run failed with exit code " + std::to_string(code)).c_str());
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    }
    std::error_code ignored;
    std::filesystem::remove_all(config, ignored);
    std::filesystem::remove_all(record, ignored);
}
BENCHMARK(BM_HeadlessSaverMinute)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
