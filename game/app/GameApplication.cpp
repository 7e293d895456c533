#include "game/app/GameApplication.h"

#include "engine/host/AssetFiles.h"
#include "engine/host/GLView.h"
#include "engine/render/TextureArchiveKey.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "framework/audio/MusicManager.h"
#include "framework/log/Log.h"
#include "framework/scene/UIManager.h"
#include "framework/tools/Singleton.h"
#include "game/app/HelloWorld.h"
#include "game/data/UserData.h"
#include "platform/AnalyticsManager.h"
#include "platform/CommonInfo.h"
#include "platform/JniAbout.h"
#include "platform/JniAdAbout.h"
#include "platform/LeardBoard.h"

namespace {

// A new window shows the portrait design area at a quarter of its pixels, which fits most desktops.
constexpr int kWindowWidth = 768;
constexpr int kWindowHeight = 1024;

ruvo::MusicManager* sounds()
{
    return ruvo::Singleton<ruvo::MusicManager>::getIntance();
}

/// What the saved progress asks of the platform and the sound manager when it is read.
UserData::Environment saveEnvironment()
{
    UserData::Environment environment;
    // Read at the time of the save's reading: the platform bridge fills the common info at launch.
    environment.systemLanguage = [] { return ruvo::Singleton<ruvo::CommonInfo>::getIntance()->systemLanguage; };
    environment.muteMusic = [] { sounds()->setMusicVolume(0.0f); };
    environment.muteSound = [] { sounds()->setEffectVolume(0.0f); };
    return environment;
}

/// The director's view, made when it has none; false (logged) when no view can be had at all.
bool setUpView(engine::Director& director)
{
    if (director.getOpenGLView() == nullptr) {
        engine::GLView* view = engine::Application::createDefaultView(GameApplication::kViewName, kWindowWidth,
                                                                      kWindowHeight);
        if (view == nullptr) {
            RUVO_LOG("applicationDidFinishLaunching", "GameApplication: no GL view, the game cannot be shown");
            return false;
        }
        director.setOpenGLView(view);
    }
    director.setDisplayStats(false);
    director.setFrameInterval(GameApplication::kFrameInterval);
    director.getOpenGLView()->setDesignResolutionSize(GameApplication::kDesignWidth, GameApplication::kDesignHeight,
                                                      engine::ResolutionPolicy::NoBorder);
    return true;
}

} // namespace

GameApplication::~GameApplication() = default;

void GameApplication::initGLContextAttrs()
{
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    engine::GLView::setGLContextAttrs(attrs);
}

bool GameApplication::applicationDidFinishLaunching()
{
    // Without any surface the frame loop would spin unseen for ever.
    if (!setUpView(engine::Director::instance())) {
        return false;
    }
    engine::TextureCache::instance().setArchiveKey(engine::kTextureArchiveKey);
    engine::AssetFiles::instance().addSearchPath("game");

    ruvo::JniAdAbout::getIntance()->init();
    ruvo::JniAbout::getIntance()->init();
    ruvo::AnalyticsManager::getIntance()->init();
    sounds()->initMusicData("Text/Music.dat", "Music");
    // Before the loading scene reads the save, whoever hosts the game entry.
    UserData::setEnvironment(saveEnvironment());
    ruvo::UIManager* screens = ruvo::UIManager::getIntance();

    HelloWorld* loading = HelloWorld::create();
    if (loading == nullptr) {
        RUVO_LOG("applicationDidFinishLaunching", "GameApplication: the loading scene cannot be made");
        return false;
    }
    screens->openScene(loading, ruvo::TRANSITION_NONE, ruvo::TransitionParam());
    // While the platform still shows its launch screen: the loading scene's first frame then
    // waits for no upload, no program compile and no glyph page.
    engine::Director::instance().drawSceneAhead();
    LeardBoard::authenticateLocalUser();
    return true;
}

void GameApplication::applicationDidEnterBackground()
{
    ruvo::Singleton<UserData>::getIntance()->save();
    engine::Director::instance().stopFrameLoop();
    sounds()->pauseAll();
}

void GameApplication::applicationWillEnterForeground()
{
    engine::Director::instance().startFrameLoop();
    sounds()->resumeAll();
}
