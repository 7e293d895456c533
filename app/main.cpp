// The desktop program: the game in a window (or offscreen without a display), with the Java
// platform side hosted in this process when a Java VM can be had.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <unistd.h>

#include "app/CommandLine.h"
#include "engine/audio/AudioEngine.h"
#include "engine/host/AssetFiles.h"
#include "engine/host/DataFolderLock.h"
#include "engine/host/QuitSignals.h"
#include "game/app/GameApplication.h"
#include "game/app/GameEntry.h"
#include "platform/PlatformSide.h"
#include "screens/GameScreensProvider.h"
#include "session/SessionRunner.h"

#include <chrono>
#include <memory>

namespace {

/// The folders of the command line, through the variables that this process and the platform
/// side it hosts both read.
void applyFolders(const ProgramOptions& options)
{
    if (!options.dataFolder.empty()) {
        setenv("VELMORA_DATA_DIR", options.dataFolder.c_str(), 1);
    }
    if (!options.assetsFolder.empty()) {
        setenv("VELMORA_ASSETS", options.assetsFolder.c_str(), 1);
    }
}

engine::RunOptions runOptions(const ProgramOptions& options)
{
    engine::RunOptions run;
    run.frameLimit = options.frames;
    run.unpaced = options.fast;
    run.offscreen = options.offscreen;
    run.viewScale = options.scale;
    run.screenshotPath = options.screenshotPath;
    return run;
}

/// The answer to a command line that asks for no game (help, version, a mistake); none otherwise.
std::optional<int> answerWithoutPlaying(const CommandLine& commandLine)
{
    if (!commandLine.ok()) {
        std::cerr << commandLine.error() << '\n';
        return CommandLine::kUsageErrorStatus;
    }
    if (commandLine.options().help) {
        std::cout << CommandLine::usage();
        return 0;
    }
    if (commandLine.options().version) {
        std::cout << CommandLine::versionText() << '\n';
        return 0;
    }
    return std::nullopt;
}

/// Takes the data folder for this copy; false (said on standard error) when another copy has it.
bool lockDataFolder(engine::DataFolderLock& lock)
{
    const std::string dataFolder = engine::AssetFiles::instance().getWritablePath();
    if (lock.acquire(dataFolder) != engine::DataFolderLock::Result::HeldElsewhere) {
        return true;
    }
    std::cerr << "velmora: the data folder " << dataFolder << " is in use by " << lock.holderDescription()
              << "; two copies would overwrite each other's progress, so this one does not start.\n"
              << "Close the other copy, or give this one a folder of its own with --data-dir.\n";
    return false;
}

std::uint32_t clockSeed()
{
    return static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

/// A replay or a bot session: offscreen, in a folder of its own, so no lock on the player's folder.
int runOffscreenSession(const ProgramOptions& options)
{
    provideGameScreens();
    if (!options.replayPath.empty()) {
        return session::replaySession(options.replayPath, static_cast<std::uint32_t>(options.hashEvery),
                                      options.showState, std::cout, std::cerr);
    }
    session::BotOptions bot;
    bot.seed = options.seed;
    bot.frames = options.frames != 0 ? options.frames : bot.frames;
    bot.seconds = static_cast<double>(options.seconds);
    bot.drawEvery = options.drawEvery;
    bot.random = options.random;
    bot.goal = session::goalNamed(options.goal).value_or(session::BotOptions::Goal::None);
    bot.startProgressGiven = options.startProgressGiven;
    bot.startProgress = options.startProgress;
    return session::playBotSession(bot, options.recordPath, std::cout, std::cerr);
}

} // namespace

int main(int argc, char** argv)
{
    const CommandLine commandLine = CommandLine::parse(argc, argv);
    if (const std::optional<int> answer = answerWithoutPlaying(commandLine)) {
        return *answer;
    }
    // Before any thread starts, so that every thread leaves the quit signals to these handlers.
    engine::QuitSignals::install();
    const ProgramOptions& options = commandLine.options();
    applyFolders(options);
    if (!options.replayPath.empty() || options.bot) {
        const int exitCode = runOffscreenSession(options);
        engine::AudioEngine::instance().end();
        return exitCode;
    }
    // Before anything reads or writes the folder: a second copy must not touch the first's files.
    engine::DataFolderLock lock;
    if (!lockDataFolder(lock)) {
        return 1;
    }

    std::unique_ptr<session::SessionRecorder> recorder;
    if (!options.recordPath.empty()) {
        recorder = session::SessionRecorder::open(options.recordPath, options.seedGiven ? options.seed : clockSeed(),
                                                  std::cerr);
        if (!recorder) {
            return 1;
        }
    }
    // The platform side comes before the bridges' init, which the launch runs.
    ruvo::PlatformSide::start(ruvo::PlatformSide::defaultClassPath());
    GameApplication* application = gameEntry();
    // The platform's exit leaves the frame loop, whose end runs the background step and so saves.
    ruvo::PlatformSide::setExitHandler([application] { application->quit(); });
    provideGameScreens();
    application->setRunOptions(runOptions(options));
    if (recorder) {
        recorder->attach(*application);
    }

    const int exitCode = application->run();
    if (recorder) {
        recorder->finish(std::cout);
    }
    if (engine::QuitSignals::received() != 0) {
        // Asked to end by a signal (a shutdown, Ctrl-C, a closed terminal): the progress is saved
        // and the view is gone; the system closes the rest at once, sooner than a tidy end would.
        std::fflush(nullptr);
        _exit(exitCode);
    }
    engine::AudioEngine::instance().end();
    return exitCode;
}
