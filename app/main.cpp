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
#include "screens/GameScreensProvider.h"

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

} // namespace

int main()
{
    // The platform side comes before the bridges' init, which the launch runs.
    ruvo::PlatformSide::start(ruvo::PlatformSide::defaultClassPath());
    GameApplication* application = gameEntry();
    // The platform's exit leaves the frame loop, whose end runs the background step and so saves.
    ruvo::PlatformSide::setExitHandler([application] { application->quit(); });
    UserData::setEnvironment(desktopEnvironment());
    provideGameScreens();

    const int exitCode = application->run();
    engine::AudioEngine::instance().end();
    return exitCode;
}
