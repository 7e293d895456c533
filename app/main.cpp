// The desktop program: the game in a window (or offscreen without a display), with the Java
// platform side hosted in this process when a Java VM can be had.
#include "engine/audio/AudioEngine.h"
#include "framework/audio/MusicManager.h"
#include "framework/tools/Singleton.h"
#include "game/app/GameApplication.h"
#include "game/app/GameEntry.h"
#include "game/data/UserData.h"
#include "platform/CommonInfo.h"
#include "platform/PlatformSide.h"
#include "session/SessionOptions.h"
#include "session/SessionRunner.h"

#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

ruvo::MusicManager* sounds()
{
    return ruvo::Singleton<ruvo::MusicManager>::getIntance();
}

/// What the saved progress asks of the platform and the sound manager when it is read.
UserData::Environment desktopEnvironment()
{
    UserData::Environment environment;
    // Read at the time of the save's reading: the platform bridge fills the common info at launch.
    environment.systemLanguage = [] { return ruvo::Singleton<ruvo::CommonInfo>::getIntance()->systemLanguage; };
    environment.muteMusic = [] { sounds()->setMusicVolume(0.0f); };
    environment.muteSound = [] { sounds()->setEffectVolume(0.0f); };
    return environment;
}

std::uint32_t clockSeed()
{
    return static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

/// The game in a window, as a player meets it; recorded when `recordPath` is given.
int play(const session::SessionOptions& options)
{
    std::unique_ptr<session::SessionRecorder> recorder;
    if (!options.recordPath.empty()) {
        recorder = session::SessionRecorder::open(options.recordPath, options.seed.value_or(clockSeed()), std::cerr);
        if (!recorder) {
            return 2;
        }
    }
    // The platform side comes before the bridges' init, which the launch runs.
    ruvo::PlatformSide::start(ruvo::PlatformSide::defaultClassPath());
    GameApplication* application = gameEntry();
    // The platform's exit leaves the frame loop, whose end runs the background step and so saves.
    ruvo::PlatformSide::setExitHandler([application] { application->quit(); });
    UserData::setEnvironment(desktopEnvironment());
    if (recorder) {
        recorder->attach(*application);
    }

    const int exitCode = application->run();
    if (recorder) {
        recorder->finish(std::cout);
    }
    return exitCode;
}

int runSession(const session::SessionOptions& options)
{
    switch (options.mode) {
    case session::SessionOptions::Mode::Replay:
        return session::replaySession(options.replayPath, options.hashEvery, options.showState, std::cout,
                                      std::cerr);
    case session::SessionOptions::Mode::Bot: {
        session::BotOptions bot;
        bot.seed = options.seed.value_or(1);
        bot.frames = options.frames;
        bot.random = options.random;
        bot.seconds = static_cast<double>(options.seconds);
        bot.goal = options.goal;
        bot.startProgressGiven = options.startProgress.has_value();
        bot.startProgress = options.startProgress.value_or("");
        return session::playBotSession(bot, options.recordPath, std::cout, std::cerr);
    }
    default: return play(options);
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::string error;
    const auto options = session::SessionOptions::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "velmora: " << error << "\noptions:\n" << session::SessionOptions::usage();
        return 2;
    }
    const int exitCode = runSession(*options);
    engine::AudioEngine::instance().end();
    return exitCode;
}
