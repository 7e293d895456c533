// The desktop program as a process: started with a command line, ended by signals, sharing (or
// not) a data folder with a second copy, and running offscreen for a long time. Each test starts
// the real program with a data folder of its own, offscreen or in a window on a virtual X server.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "tests/support/TempFolder.h"
#include "tests/support/WaitUntil.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Generous bounds for a loaded machine running sanitizer builds; the waits end as soon as the
// awaited thing happens.
constexpr auto kStartTimeout = 60s;
constexpr auto kRunTimeout = 90s;
// The frames that build the menu and its first dialog can take seconds in a sanitizer build on a
// busy machine; the signal is meant for a run in its stride, and is sent between two frames after
// this time (or without waiting for that, when the frames never leave time to sleep).
constexpr auto kMenuSettling = 1500ms;
constexpr auto kBetweenFramesTimeout = 10s;
// The smallest frame keeps the software renderer's share of the tests small.
constexpr const char* kSmallFrame = "--scale=0.25";

std::string readWholeFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

enum class Java
{
    Hosted,
    Absent,
};

enum class Rasteriser
{
    /// Draws on the program's own thread, as in the other test programs: many programs run at once.
    OnTheMainThread,
    /// With its threads, as a player's machine has it; frames can queue up in them.
    Threaded,
};

/// How the program is started besides its command line.
struct Launch
{
    Java java = Java::Absent;
    Rasteriser rasteriser = Rasteriser::OnTheMainThread;
    /// The X display of its window; empty: offscreen.
    std::string display;
};

/// A virtual X server of the test's own, for a window of the program; stopped when dropped.
class VirtualDisplay
{
public:
    VirtualDisplay()
    {
        int ready[2] = {-1, -1};
        if (pipe(ready) != 0) {
            return;
        }
        m_pid = fork();
        if (m_pid == 0) {
            close(ready[0]);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
            const std::string readyFd = std::to_string(ready[1]);
            // The server picks a free display and writes its number once it takes connections.
            execlp("Xvfb", "Xvfb", "-displayfd", readyFd.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        pollfd reader{ready[0], POLLIN, 0};
        std::string number;
        char digit = 0;
        while (poll(&reader, 1, kDisplayTimeoutMs) > 0 && read(ready[0], &digit, 1) == 1 && digit != '\n') {
            number.push_back(digit);
        }
        close(ready[0]);
        if (!number.empty()) {
            m_name = ":" + number;
        }
    }
    ~VirtualDisplay()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    /// ":<number>"; empty when no server could be started.
    const std::string& name() const { return m_name; }

private:
    static constexpr int kDisplayTimeoutMs = 30000;
    pid_t m_pid = -1;
    std::string m_name;
};

/// One start of the real program, its output kept in a file; killed when dropped.
class Program
{
public:
    Program(const std::vector<std::string>& arguments, const Launch& launch, const std::string& outputPath)
        : m_outputPath(outputPath)
    {
        std::vector<std::string> environment = childEnvironment(launch);
        std::vector<std::string> argv = {VELMORA_PROGRAM};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        m_pid = fork();
        if (m_pid == 0) {
            const int output = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(output, STDOUT_FILENO);
            dup2(output, STDERR_FILENO);
            execve(VELMORA_PROGRAM, pointers(argv).data(), pointers(environment).data());
            _exit(127);
        }
    }
    ~Program()
    {
        if (!m_status) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    pid_t pid() const { return m_pid; }
    void signal(int signalNumber) const { kill(m_pid, signalNumber); }
    /// The wait status once the program has ended within the timeout; empty while it runs.
    std::optional<int> waitForExit(Clock::duration timeout)
    {
        velmora_test::waitUntil([this] { return reap(); }, {}, timeout);
        return m_status;
    }
    bool hasEnded() { return reap(); }
    std::string output() const { return readWholeFile(m_outputPath); }
    /// True while the program's main thread waits between two frames (the frame pacer's sleep),
    /// so the frame before has ended.
    bool isBetweenFrames() const
    {
        const std::string thread = std::to_string(m_pid);
        std::ifstream call("/proc/" + thread + "/task/" + thread + "/syscall");
        long number = -1;
        call >> number;
        return number == SYS_clock_nanosleep || number == SYS_nanosleep;
    }
    /// The highest resident memory of the whole run, in kB, once it has ended.
    long peakResidentKilobytes() const { return m_peakResidentKilobytes; }

private:
    static std::vector<std::string> childEnvironment(const Launch& launch)
    {
        // The display, the Java VM and the rasteriser chosen here, however the tests are run.
        const auto isReplaced = [](const std::string& variable) {
            for (const char* name :
                 {"DISPLAY=", "WAYLAND_DISPLAY=", "ASAN_OPTIONS=", "VELMORA_JVM_LIBRARY=", "LP_NUM_THREADS="}) {
                if (variable.rfind(name, 0) == 0) {
                    return true;
                }
            }
            return false;
        };
        std::vector<std::string> environment;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            if (!isReplaced(*entry)) {
                environment.emplace_back(*entry);
            }
        }
        environment.push_back(std::string("VELMORA_ASSETS=") + VELMORA_BUILT_ASSETS);
        environment.push_back("SDL_AUDIODRIVER=dummy");
        if (launch.rasteriser == Rasteriser::OnTheMainThread) {
            environment.push_back("LP_NUM_THREADS=0");
        }
        if (!launch.display.empty()) {
            environment.push_back("DISPLAY=" + launch.display);
        }
        // The Java VM uses SIGSEGV itself and keeps memory that the leak checker cannot place;
        // without it the program is leak-checked at its end. A small quarantine keeps the
        // sanitizer's own memory from hiding the program's.
        if (launch.java == Java::Hosted) {
            environment.push_back("ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0:"
                                  "abort_on_error=1");
        } else {
            environment.push_back("VELMORA_JVM_LIBRARY=none");
            environment.push_back("ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:quarantine_size_mb=1");
        }
        return environment;
    }
    static std::vector<char*> pointers(std::vector<std::string>& texts)
    {
        std::vector<char*> result;
        for (std::string& text : texts) {
            result.push_back(text.data());
        }
        result.push_back(nullptr);
        return result;
    }
    bool reap()
    {
        if (m_status) {
            return true;
        }
        int status = 0;
        rusage usage{};
        if (wait4(m_pid, &status, WNOHANG, &usage) == m_pid) {
            m_status = status;
            m_peakResidentKilobytes = usage.ru_maxrss;
        }
        return m_status.has_value();
    }

    std::string m_outputPath;
    pid_t m_pid = -1;
    std::optional<int> m_status;
    long m_peakResidentKilobytes = 0;
};

int exitCodeOf(std::optional<int> status)
{
    return status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
}

class ProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_folder.path().empty());
        fs::create_directories(dataFolder());
    }

    std::string dataFolder() const { return m_folder.path() + "data"; }
    std::string settingsPath() const { return dataFolder() + "/settings.json"; }
    std::string outputPath(const std::string& name) const { return m_folder.path() + name + ".txt"; }

    /// The program on this test's data folder; its output goes to "<name>.txt".
    std::unique_ptr<Program> start(const std::string& name, std::vector<std::string> arguments,
                                   const Launch& launch = Launch()) const
    {
        arguments.insert(arguments.begin(), {"--data-dir", dataFolder(), kSmallFrame});
        return std::make_unique<Program>(arguments, launch, outputPath(name));
    }

    /// The main menu saves the progress when it is built: from then on the frame loop runs.
    bool waitForTheMenu(Program& program) const
    {
        return velmora_test::waitUntil([&] { return fs::exists(settingsPath()) || program.hasEnded(); }, {},
                                       kStartTimeout) &&
               !program.hasEnded();
    }

    velmora_test::TempFolder m_folder;
};

enum class View
{
    Offscreen,
    Window,
};

struct SignalCase
{
    int signalNumber;
    Java java;
    View view;
    const char* name;
};

void PrintTo(const SignalCase& signalCase, std::ostream* out)
{
    *out << signalCase.name;
}

class QuitSignalTest : public ProgramTest, public ::testing::WithParamInterface<SignalCase>
{};

TEST_P(QuitSignalTest, TheFirstSignalEndsTheRunWithItsProgressSaved)
{
    const SignalCase& signalCase = GetParam();
    std::optional<VirtualDisplay> display;
    Launch launch;
    launch.java = signalCase.java;
    if (signalCase.view == View::Window) {
        launch.display = display.emplace().name();
        ASSERT_FALSE(launch.display.empty()) << "no virtual X server";
    }
    const std::unique_ptr<Program> program = start("game", {}, launch);
    ASSERT_TRUE(waitForTheMenu(*program)) << program->output();
    if (signalCase.java == Java::Hosted) {
        EXPECT_NE(program->output().find("\"userid\""), std::string::npos) << "the platform side answers";
    }
    std::this_thread::sleep_for(kMenuSettling);
    velmora_test::waitUntil([&] { return program->isBetweenFrames(); }, {}, kBetweenFramesTimeout);
    // Only the background step can write the progress again now.
    fs::remove(settingsPath());

    program->signal(signalCase.signalNumber);
    const std::optional<int> status = program->waitForExit(kRunTimeout);

    EXPECT_TRUE(fs::exists(settingsPath())) << "nothing saved between the signal and the end";
    EXPECT_NE(readWholeFile(settingsPath()).find("userdata"), std::string::npos) << "the progress was saved";
    EXPECT_EQ(exitCodeOf(status), 128 + signalCase.signalNumber) << program->output();
}

INSTANTIATE_TEST_SUITE_P(EveryMode, QuitSignalTest,
                         ::testing::Values(SignalCase{SIGTERM, Java::Absent, View::Offscreen, "SigtermWithoutJava"},
                                           SignalCase{SIGINT, Java::Absent, View::Offscreen, "SigintWithoutJava"},
                                           SignalCase{SIGHUP, Java::Absent, View::Offscreen, "SighupWithoutJava"},
                                           SignalCase{SIGTERM, Java::Hosted, View::Offscreen, "SigtermWithJava"},
                                           SignalCase{SIGINT, Java::Hosted, View::Offscreen, "SigintWithJava"},
                                           SignalCase{SIGTERM, Java::Absent, View::Window, "SigtermInAWindow"},
                                           SignalCase{SIGINT, Java::Hosted, View::Window, "SigintInAWindowWithJava"}),
                         [](const ::testing::TestParamInfo<SignalCase>& signalCase) { return signalCase.param.name; });

/// Every file of a folder with its content and time of last change.
std::map<std::string, std::pair<std::string, fs::file_time_type>> snapshotOf(const std::string& folder)
{
    std::map<std::string, std::pair<std::string, fs::file_time_type>> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        files[entry.path().filename().string()] = {readWholeFile(entry.path().string()), entry.last_write_time()};
    }
    return files;
}

TEST_F(ProgramTest, ASecondCopyOnTheSameDataFolderLeavesTheFirstCopysProgressAlone)
{
    const Launch withJava{Java::Hosted, Rasteriser::OnTheMainThread, ""};
    const std::unique_ptr<Program> first = start("first", {}, withJava);
    ASSERT_TRUE(waitForTheMenu(*first)) << first->output();
    const auto before = snapshotOf(dataFolder());
    ASSERT_EQ(before.count("settings.json"), 1u);

    // Long enough to reach its own menu and save, were it let in.
    const std::unique_ptr<Program> second = start("second", {"--frames", "200", "--fast"}, withJava);
    const std::optional<int> status = second->waitForExit(kRunTimeout);

    EXPECT_EQ(exitCodeOf(status), 1) << second->output();
    EXPECT_NE(second->output().find("in use by process " + std::to_string(first->pid())), std::string::npos)
        << second->output();
    EXPECT_EQ(second->output().find("gameEntry"), std::string::npos) << "the second copy never starts the game";
    EXPECT_TRUE(snapshotOf(dataFolder()) == before) << "the second copy changed the folder";
    EXPECT_FALSE(first->hasEnded());

    first->signal(SIGTERM);
    EXPECT_EQ(exitCodeOf(first->waitForExit(kRunTimeout)), 128 + SIGTERM);
}

TEST_F(ProgramTest, ALockLeftByAKilledCopyDoesNotBlockTheNextStart)
{
    {
        const std::unique_ptr<Program> killed = start("killed", {});
        ASSERT_TRUE(waitForTheMenu(*killed)) << killed->output();
        killed->signal(SIGKILL);
        ASSERT_TRUE(killed->waitForExit(kRunTimeout).has_value());
    }
    ASSERT_TRUE(fs::exists(dataFolder() + "/velmora.lock")) << "the killed copy's lock file is left behind";
    fs::remove(settingsPath());

    const std::unique_ptr<Program> next = start("next", {"--frames", "30", "--fast"});
    EXPECT_EQ(exitCodeOf(next->waitForExit(kRunTimeout)), 0) << next->output();
    EXPECT_NE(readWholeFile(settingsPath()).find("userdata"), std::string::npos) << "the next copy saves";
}

TEST_F(ProgramTest, OffscreenTheResidentMemoryStaysFlatOverSixHundredFrames)
{
    // Two copies on folders of their own: one ends after the warm-up (the loading scene, the menu
    // and its first dialog), the other runs 600 frames longer; their peaks must be alike. A frame
    // of half the window's size gives the software rasteriser's threads enough to queue up.
    constexpr int kWarmUpFrames = 300;
    const std::string frames = std::to_string(kWarmUpFrames);
    const std::string moreFrames = std::to_string(kWarmUpFrames + 600);
    const Launch threaded{Java::Absent, Rasteriser::Threaded, ""};
    const std::unique_ptr<Program> warmUp = start("warm-up", {"--scale=0.5", "--frames", frames, "--fast"}, threaded);
    const std::unique_ptr<Program> longer = start(
        "longer", {"--data-dir", dataFolder() + "-longer", "--scale=0.5", "--frames", moreFrames, "--fast"}, threaded);
    EXPECT_EQ(exitCodeOf(warmUp->waitForExit(kRunTimeout)), 0) << warmUp->output();
    EXPECT_EQ(exitCodeOf(longer->waitForExit(kRunTimeout)), 0) << longer->output();

    ASSERT_GT(warmUp->peakResidentKilobytes(), 0);
    // A few MB of slack for the allocators; a driver that keeps the frames grows by hundreds.
    constexpr long kSlackKilobytes = 8 * 1024;
    EXPECT_LT(longer->peakResidentKilobytes() - warmUp->peakResidentKilobytes(), kSlackKilobytes)
        << "after the warm-up " << warmUp->peakResidentKilobytes() << " kB, 600 frames later "
        << longer->peakResidentKilobytes() << " kB";
}

TEST_F(ProgramTest, OffscreenFramesKeepTheFrameIntervalUnlessAskedToRunFast)
{
    const std::string screenshot = m_folder.path() + "last.png";
    const auto started = Clock::now();
    const std::unique_ptr<Program> program = start("paced", {"--frames", "60", "--screenshot", screenshot});
    EXPECT_EQ(exitCodeOf(program->waitForExit(kRunTimeout)), 0) << program->output();
    EXPECT_GE(Clock::now() - started, 1s) << "60 frames at 60 a second";
    EXPECT_EQ(readWholeFile(screenshot).substr(0, 4), "\x89PNG");
}

struct CommandLineCase
{
    std::vector<std::string> arguments;
    int exitCode;
    const char* said;
};

TEST_F(ProgramTest, TheCommandLineIsAnsweredBeforeTheGameStarts)
{
    const CommandLineCase cases[] = {
        {{"--help"}, 0, "--frames N"},
        {{"-h"}, 0, "Usage: velmora"},
        {{"--version"}, 0, "velmora "},
        {{"--fullscreen"}, 2, "unknown option '--fullscreen'"},
        {{"--frames", "many"}, 2, "option '--frames' needs a whole number"},
        {{"--scale"}, 2, "option '--scale' needs a value"},
    };
    for (const CommandLineCase& commandLine : cases) {
        const std::unique_ptr<Program> program = start("answer", commandLine.arguments);
        EXPECT_EQ(exitCodeOf(program->waitForExit(kRunTimeout)), commandLine.exitCode) << commandLine.said;
        EXPECT_NE(program->output().find(commandLine.said), std::string::npos) << program->output();
    }
    EXPECT_TRUE(fs::is_empty(dataFolder())) << "nothing was written";
}

} // namespace
