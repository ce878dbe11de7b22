#include "startup.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include <unistd.h>

#include "display/headless/headless_backend.h"
#include "display/headless/script.h"
#include "display_choice.h"
#include "kernel/instance_lock.h"
#include "kernel/kernel.h"
#include "module.h"
#include "module_info.h"
#include "options.h"
#include "platform.h"
#include "runtime/exit_code.h"
#include "runtime/host_signals.h"
#include "runtime/recording/video_recorder.h"
#include "runtime/run_control.h"
#include "screen_lock.h"

namespace glimra {

namespace {

// Makes the snapshot folder before the module runs, so that a bad one stops nothing later.
bool PrepareRecordFolder(const std::filesystem::path& dir, std::ostream& err) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (!error && !std::filesystem::is_directory(dir, error))
        error = std::make_error_code(std::errc::not_a_directory);
    if (!error) return true;
    err << "glimra: --record=" << dir.string() << ": cannot make the folder: " << error.message()
        << '\n';
    return false;
}

// The module ends a saver started while another glimra of the same config folder runs,
// as only one saver may run; a launcher learns of it from the exit code and one line.
ExitCode ReportRefusedSaver(ExitCode exitCode, bool previous, const StartupOptions& options,
                            std::ostream& err) {
    if (!previous || !IsSaverCommandLine(options.commandLine) || exitCode != ExitCode::Done)
        return exitCode;
    err << "glimra: another glimra runs with the config folder "
        << options.config.configDir.string() << ": the saver does not start\n";
    return ExitCode::AlreadyRunning;
}

// Two setup dialogs on one config folder would undo each other's OK and saved selections:
// a second one does not open, and says so, as a second saver does; the glimra that holds
// the folder is asked to bring its windows to the front (its setup, on a desktop).
std::optional<ExitCode> RefuseSecondSetup(const InstanceLock* lock, const StartupOptions& options,
                                          std::ostream& err) {
    if (lock == nullptr || !lock->heldElsewhere() || IsSaverCommandLine(options.commandLine))
        return std::nullopt;
    if (std::optional<pid_t> holder = lock->holder()) SendFrontRequest(*holder);
    err << "glimra: another glimra runs with the config folder "
        << options.config.configDir.string() << ": setup does not open\n";
    return ExitCode::AlreadyRunning;
}

// Starts the recording before the module runs, so that a file that cannot be written
// stops nothing later. Sets `exitCode` and returns null when it cannot start.
std::unique_ptr<VideoRecorder> StartVideo(const PlatformConfig& config, std::ostream& err,
                                          ExitCode& exitCode) {
    try {
        return std::make_unique<VideoRecorder>(*config.videoFile, *config.screenWidth,
                                               *config.screenHeight, config.videoFps);
    } catch (const VideoUnsupported& error) {
        exitCode = ExitCode::Usage;
        err << "glimra: --video=" << error.what() << '\n';
    } catch (const std::exception& error) {
        exitCode = ExitCode::HostFailure;
        err << "glimra: --video=" << error.what() << '\n';
    }
    return nullptr;
}

// The module reads its settings by the service's rules, where a file that cannot be read
// reads as the defaults: a saver would run unprotected, and setup would write defaults
// over the user's file. Neither runs then; the exit code tells whoever started it.
std::optional<ExitCode> RefuseUnreadableSettings(const StartupOptions& options, Platform& platform,
                                                 std::ostream& err) {
    constexpr const char* settingsFile = "control.ini";
    std::error_code problem = platform.kernel().profiles().readProblem(settingsFile);
    if (!problem) return std::nullopt;
    std::string path = (platform.kernel().profiles().folder() / settingsFile).string();
    bool saver = IsSaverCommandLine(options.commandLine);
    err << "glimra: cannot read " << path << ": " << problem.message() << "; "
        << (saver
                ? "the saver does not start, as it cannot tell whether it must ask for the password"
                : "setup does not open, so that nothing is written over it")
        << '\n';
    if (!saver) {
        std::string text = "The settings in " + path + " cannot be read:\n\n" + problem.message() +
                           ".\n\nSetup does not open, so that nothing is written over them.";
        MessageBox(0, text.c_str(), "Glimra Setup", MB_OK | MB_ICONSTOP);
    }
    return ExitCode::SettingsUnreadable;
}

// A write the user gave up makes the run's exit code say that not everything was saved.
ExitCode ExitCodeOf(int moduleCode, Platform& platform) {
    return platform.kernel().notSaved() ? ExitCode::NotSaved : ExitCodeOfModule(moduleCode);
}

ExitCode RunModule(const StartupOptions& options, std::ostream& err) {
    const PlatformConfig& config = options.config;
    // In place before any backend exists, so that a backend can wait on the wake descriptor.
    HostSignalHandlers signals;

    std::unique_ptr<Backend> backend;
    HeadlessBackend* headless = nullptr;
    std::vector<ScriptEvent> script;
    if (config.display == DisplayKind::Headless) {
        ScriptScreen screen{*config.screenWidth, *config.screenHeight, *config.cursorX,
                            *config.cursorY};
        if (config.scriptFile) {
            try {
                script = LoadScript(*config.scriptFile, screen);
            } catch (const ScriptError& error) {
                err << error.what() << '\n';
                return ExitCode::Usage;
            }
        }
        if (config.recordDir && !PrepareRecordFolder(*config.recordDir, err))
            return ExitCode::Usage;
        auto made = std::make_unique<HeadlessBackend>(screen.width, screen.height, screen.cursorX,
                                                      screen.cursorY);
        headless = made.get();
        backend = std::move(made);
    } else {
        std::string error;
        backend = MakeRealDisplay(config, error);
        if (!backend) {
            err << "glimra: " << error << '\n';
            return ExitCode::Usage;
        }
    }

    std::unique_ptr<VideoRecorder> video;
    if (config.videoFile) {
        ExitCode exitCode = ExitCode::HostFailure;
        video = StartVideo(config, err, exitCode);
        if (!video) return exitCode;
    }

    Platform platform(config, std::move(backend));
    for (const auto& event : script)
        headless->schedule(platform.run().startTick() + event.time, event.event);
    // The run's end is known once the script is scheduled.
    if (video)
        platform.run().recordVideo(std::move(video), config.videoFps, isatty(STDERR_FILENO) == 1);

    // A host that runs glimra as its screen saver decides itself which saver runs.
    bool previous = false;
    std::optional<InstanceLock> lock;
    if (!config.hostedByScreenSaver) {
        lock.emplace(InstanceLock::acquire(config.configDir));
        if (lock->error())
            err << "glimra: warning: no instance lock in " << config.configDir.string() << ": "
                << lock->error().message() << '\n';
        previous = lock->heldElsewhere();
    }

    if (auto refused = RefuseSecondSetup(lock ? &*lock : nullptr, options, err)) return *refused;
    if (auto refused = RefuseUnreadableSettings(options, platform, err)) return *refused;

    HINSTANCE instance = platform.loadModule(ModuleResources);
    platform.backend().setScreenLocked(LocksTheScreen(instance, options.commandLine));
    std::vector<char> commandLine(options.commandLine.begin(), options.commandLine.end());
    commandLine.push_back('\0');
    ExitCode exitCode = ExitCode::Done;
    try {
        int moduleCode = ModuleMain(instance, previous ? 1 : 0, commandLine.data(), SW_SHOWNORMAL);
        // The module's last edits (setup's OK) are written now, and may still ask.
        platform.kernel().flushProfiles();
        exitCode = ReportRefusedSaver(ExitCodeOf(moduleCode, platform), previous, options, err);
    } catch (const RunAborted& aborted) {
        exitCode = aborted.exitCode;
    }
    // The module's windows were asked to close; that it closed them is no answer of its own.
    if (int signal = HostSignalNumber(); signal != 0) exitCode = ExitCodeOfSignal(signal);
    // After an abort, or a box the run's end cut short, nothing can be asked any more.
    platform.kernel().flushProfilesWithoutAsking();
    // Also after a run that went wrong: the frames it showed are kept.
    try {
        platform.run().finishVideo();
    } catch (const std::exception& error) {
        err << "glimra: " << error.what() << '\n';
        return ExitCode::HostFailure;
    }
    return exitCode;
}

}  // namespace

ExitCode RunStartup(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    StartupOptions options;
    try {
        options = OptionParser().parse(args);
    } catch (const OptionError& error) {
        err << "glimra: " << error.what() << '\n';
        return ExitCode::Usage;
    }
    switch (options.action) {
    case StartupAction::Help: out << OptionParser::helpText(); return ExitCode::Done;
    case StartupAction::Version: out << "glimra " << GLIMRA_VERSION << '\n'; return ExitCode::Done;
    case StartupAction::ModuleInfo:
        out << DescribeModule(*ModuleResources.definition);
        return ExitCode::Done;
    case StartupAction::Run: break;
    }
    try {
        return RunModule(options, err);
    } catch (const std::exception& error) {
        err << "glimra: " << error.what() << '\n';
        return ExitCode::HostFailure;
    }
}

ExitCode RunStartup(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return RunStartup(args, std::cout, std::cerr);
}

}  // namespace glimra
