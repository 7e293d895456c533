// The whole start-up, end to end: the entry hook makes the delegate, which launches offscreen,
// runs the loading scene frame by frame into the main menu, and goes to the background and back.
#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/host/AssetFiles.h"
#include "engine/host/OffscreenGLView.h"
#include "engine/host/SettingsStore.h"
#include "engine/render/TextureArchiveKey.h"
#include "engine/render/TextureCache.h"
#include "framework/audio/MusicManager.h"
#include "framework/scene/UIManager.h"
#include "framework/scene/UIScene.h"
#include "framework/tools/Singleton.h"
#include "game/app/GameApplication.h"
#include "game/app/GameEntry.h"
#include "game/data/UserData.h"
#include "platform/CommonInfo.h"
#include "screens/UISelectLevel.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/EngineTest.h"
#include "tests/support/OffscreenGL.h"
#include "tests/support/ScreenOnShow.h"

namespace {

// Twenty ticks of the loading scene at 60 frames a second, and a few frames of the menu.
constexpr int kFramesToTheMenu = 130;

class GameStart : public velmora_test::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ruvo::UIManager::getIntance()->reset();
        *ruvo::Singleton<UserData>::getIntance() = UserData();
        engine::SettingsStore::instance().setStringForKey("userdata", "");
        m_view = engine::OffscreenGLView::create(GameApplication::kViewName, velmora_test::kFrameWidth,
                                                 velmora_test::kFrameHeight);
        ASSERT_NE(m_view.get(), nullptr);
        director().setOpenGLView(m_view.get());
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        ruvo::UIManager::getIntance()->reset();
        director().setOpenGLView(nullptr);
    }

    static UISelectLevel* runningMenu()
    {
        const bool shown = director().getRunningScene() == ruvo::UIManager::getIntance()->getNowScene();
        return shown ? velmora_test::screenOnShow<UISelectLevel>() : nullptr;
    }

    engine::RefPtr<engine::OffscreenGLView> m_view;
};

TEST_F(GameStart, TheProgramRunsThroughTheLoadingSceneToTheMenuAndSavesOnItsWayOut)
{
    velmora_test::ConsoleCapture console;
    gameEntry();
    GameApplication* application = gameEntry();
    ASSERT_NE(application, nullptr);
    EXPECT_TRUE(console.contains("[main] gameEntry"));
    EXPECT_EQ(engine::Application::getInstance(), application) << "a second entry replaces the first delegate";

    engine::RunOptions options;
    options.frameLimit = kFramesToTheMenu;
    options.unpaced = true;
    application->setRunOptions(options);
    EXPECT_EQ(application->run(), 0);

    EXPECT_EQ(m_view->getDesignResolutionSize(), engine::Size(1536.0f, 2048.0f));
    EXPECT_EQ(engine::GLView::getGLContextAttrs().depthBits, 24);
    EXPECT_EQ(engine::GLView::getGLContextAttrs().stencilBits, 8);
    EXPECT_FLOAT_EQ(director().getFrameInterval(), 1.0f / 60.0f);
    EXPECT_FALSE(director().isDisplayStats());
    EXPECT_EQ(engine::TextureCache::instance().getArchiveKey(), engine::kTextureArchiveKey);
    EXPECT_NE(runningMenu(), nullptr);
    // The end of the frame loop is a trip to the background: saved, loop stopped.
    EXPECT_TRUE(application->isInBackground());
    EXPECT_FALSE(director().isFrameLoopRunning());
    EXPECT_NE(engine::SettingsStore::instance().getStringForKey("userdata", ""), "");

    application->enterForeground();
    EXPECT_TRUE(director().isFrameLoopRunning());
}

TEST_F(GameStart, TheMenuIsDrawnAfterTheLoadingScene)
{
    GameApplication* application = gameEntry();
    application->initGLContextAttrs();
    ASSERT_TRUE(application->applicationDidFinishLaunching());
    EXPECT_EQ(director().getOpenGLView(), m_view.get()) << "a view given before the launch is kept";
    // The loading scene was drawn once unseen at the launch: its pictures are in GL before its
    // first frame, which uploads none.
    for (const char* picture : {"ui/map/bg0.jpg", "ui/common/title_ribbon.png", "ui/ball/plane0.png",
                                "ui/common/bar_bg.png", "ui/common/bar_fill.png"}) {
        engine::Texture2D* texture = engine::TextureCache::instance().getTextureForKey(picture);
        ASSERT_NE(texture, nullptr) << picture;
        EXPECT_FALSE(texture->isDecoding()) << picture;
        EXPECT_FALSE(texture->hasPixelsInMemory()) << picture;
    }
    velmora_test::stepFrames(kFramesToTheMenu);
    ASSERT_NE(runningMenu(), nullptr);

    // The general-mode button: a green face at (200, 420) of the design area, left of its title.
    const engine::Image frame = m_view->captureFrame();
    const float scale = static_cast<float>(velmora_test::kFrameWidth) / 1536.0f;
    const engine::Color4B button = velmora_test::pixelOf(frame, static_cast<int>(200.0f * scale),
                                                            velmora_test::kFrameHeight - static_cast<int>(420.0f * scale));
    EXPECT_GT(button.g, button.r);
    EXPECT_GT(button.g, button.b);

    application->enterBackground();
    EXPECT_FALSE(director().isFrameLoopRunning());
    application->enterForeground();
    EXPECT_TRUE(director().isFrameLoopRunning());
}

// Any host of the game entry, not only the desktop program, gets the save's platform and sound links.
TEST_F(GameStart, TheLaunchWiresTheSystemLanguageAndTheSavedSoundSwitches)
{
    ruvo::MusicManager* sounds = ruvo::Singleton<ruvo::MusicManager>::getIntance();
    sounds->setMusicVolume(1.0f);
    sounds->setEffectVolume(1.0f);
    ruvo::CommonInfo* common = ruvo::Singleton<ruvo::CommonInfo>::getIntance();
    const std::string systemLanguage = common->systemLanguage;
    common->systemLanguage = "zh_CN";
    engine::SettingsStore::instance().setStringForKey(
        "userdata", "{\"m_bIsPlayMusic\": false, \"m_bIsPlaySound\": false}");

    GameApplication* application = gameEntry();
    ASSERT_TRUE(application->applicationDidFinishLaunching());
    velmora_test::stepFrames(kFramesToTheMenu);
    const std::string chosen = ruvo::Singleton<UserData>::getIntance()->getSelectLanagerName();
    const float music = sounds->getMusicVolume();
    const float effects = sounds->getEffectVolume();
    common->systemLanguage = systemLanguage;
    sounds->setMusicVolume(1.0f);
    sounds->setEffectVolume(1.0f);

    EXPECT_EQ(chosen, "scn");
    EXPECT_EQ(music, 0.0f);
    EXPECT_EQ(effects, 0.0f);
}

} // namespace
