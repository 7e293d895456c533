/*
 * Checks the pause dialog on a live scene: what it shows of the run and of the saved progress, and
 * which inputs end the pause. The fixture seeds both data singletons and opens a plain layer to
 * stand for the run, then pause() has the manager lay the dialog over it in a scene of its own.
 * The tests read widgets by name or send taps and keys, and expectBackInTheRun() tells whether the
 * run's scene is alone on the stack again and no longer paused.
 */
#include "screens/UIGamePause.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/GamePlayData.h"
#include "game/data/UserData.h"
#include "tests/support/GameScreenTest.h"

using velmora_test::GameScreenTest;
using velmora_test::stepFrames;

namespace {

constexpr engine::Color4B kPauseColor(0, 0, 0, 200);

class PauseDialogTest : public GameScreenTest
{
protected:
    void SetUp() override
    {
        GameScreenTest::SetUp();
        saved().setHeightScore(0);
        // The balance is reached by adding the difference, so it ends at 12345 whatever the
        // singleton held before: a balance of 100 gets 12245 more.
        saved().addCurrentCoin(12345 - static_cast<int>(saved().getCurrentCoin()));
        game().init(GamePlayData::General);
        game().addCurrentScore(420.0f);
        game().addCurrentCoin(77);
        m_run = openLayer(ruvo::UILayer::create());
    }

    static UserData& saved() { return *ruvo::Singleton<UserData>::getIntance(); }
    static GamePlayData& game() { return *ruvo::Singleton<GamePlayData>::getIntance(); }

    UIGamePause* pause()
    {
        UIGamePause* dialog = UIGamePause::create();
        manager().pauseScene(dialog, false, kPauseColor);
        stepFrames(1);
        return dialog;
    }
    static std::string textOf(UIGamePause* dialog, const char* name)
    {
        auto* text = widgetIn<engine::ui::Text>(dialog, name);
        // An unknown name yields a readable text that fails the comparison, where a null pointer
        // would crash the test.
        return text != nullptr ? text->getText() : "<missing " + std::string(name) + ">";
    }
    void expectBackInTheRun()
    {
        EXPECT_EQ(director().getRunningScene(), m_run);
        EXPECT_EQ(manager().getNowScene(), m_run);
        // A stack that holds the run alone shows that the pause scene was removed, not just
        // covered.
        EXPECT_EQ(manager().getSceneStack(), std::deque<ruvo::UIScene*>{m_run});
        EXPECT_FALSE(m_run->getIsPauseGame());
    }

    ruvo::UIScene* m_run = nullptr;
};

} // namespace

TEST_F(PauseDialogTest, ShowsTheRunsScoreTheBestScoreAndTheSavedCoins)
{
    UIGamePause* dialog = pause();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(director().getRunningScene(), manager().getNowScene());
    EXPECT_TRUE(m_run->getIsPauseGame());
    EXPECT_EQ(dialog->getLocalZOrder(), ruvo::UIManager::kDialogZOrder);

    EXPECT_EQ(textOf(dialog, "Label_Title"), "Paused");
    EXPECT_EQ(textOf(dialog, "Label_Score_Title"), "Score");
    EXPECT_EQ(textOf(dialog, "Label_Score"), "420");
    // The run's score reached the best, so the best follows it.
    EXPECT_EQ(textOf(dialog, "Label_Score_Height"), "Best:420");
    // The saved balance in its short form, without the 77 coins of the running run.
    EXPECT_EQ(textOf(dialog, "Label_Coin"), "12.3K");
    EXPECT_EQ(widgetIn<engine::ui::Button>(dialog, "Button_Next")->getTitleText(), "Continue");
}

TEST_F(PauseDialogTest, TheBestScoreStaysWhenTheRunIsBelowIt)
{
    // Set before the dialog is built, in place of the 0 from SetUp. The run's 420 lies below 9000,
    // so the saved best is what has to appear.
    saved().setHeightScore(9000);
    EXPECT_EQ(textOf(pause(), "Label_Score_Height"), "Best:9000");
}

TEST_F(PauseDialogTest, TheContinueButtonResumesTheRun)
{
    UIGamePause* dialog = pause();
    tap(widgetIn(dialog, "Button_Next"));
    expectBackInTheRun();
}

TEST_F(PauseDialogTest, TheBackKeyResumesTheRunOnceEvenWhenPressedTwiceInAFrame)
{
    pause();
    backKey(2);
    expectBackInTheRun();
    // A second press taken as another resume would reach past the pause to the run's own scene, so
    // the root is checked too.
    EXPECT_EQ(manager().getRootScene(), m_run);
}

TEST_F(PauseDialogTest, OtherKeysLeaveThePauseStanding)
{
    UIGamePause* dialog = pause();
    ruvo::UIScene* pauseScene = manager().getNowScene();
    for (ruvo::KEY_CODE code : {ruvo::KEY_OK, ruvo::KEY_MENU, ruvo::KEY_UP, ruvo::KEY_F4}) {
        dialog->keyOnRelease(code);
    }
    // A frame passes so that a resume wrongly started by one of these keys would have taken effect
    // before the checks.
    stepFrames(1);
    EXPECT_EQ(director().getRunningScene(), pauseScene);
    EXPECT_TRUE(m_run->getIsPauseGame());
}
