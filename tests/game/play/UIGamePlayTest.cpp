/*
 * Tests the HUD alone, with no play layer behind it, so values reach it only from saved data, run
 * data and direct calls. Refresh calls set targets that the counters approach frame by frame,
 * refreshStage chooses which stage panel is seen, and the banner and warning run a continuation
 * when their sequences end. Stage data is prepared before the HUD opens, because openHud sets up
 * the run and creates the HUD in one go. Frames are stepped explicitly, so the timings below are
 * counted at 60 per second.
 */
#include "game/play/UIGamePlay.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "game/data/GamePlayData.h"
#include "game/data/UserData.h"
#include "screens/UIGamePause.h"
#include "tests/support/GameScreenTest.h"

using velmora_test::GameScreenTest;
using velmora_test::stepFrames;
using velmora_test::stepUntil;

namespace {

// Has no row in the stage table unless a test writes one, and TearDown deletes such a row again.
constexpr int kUnknownStage = 9001;

GamePlayData& game()
{
    return *ruvo::Singleton<GamePlayData>::getIntance();
}

UserData& saved()
{
    return *ruvo::Singleton<UserData>::getIntance();
}

/// A HUD without a play layer, alone in the running scene.
class HudTest : public GameScreenTest
{
protected:
    void SetUp() override
    {
        GameScreenTest::SetUp();
        m_savedStage = saved().getCurrentGeneralStage();
        // A known best score to start from; the tests pass the same 250 to refreshScoreUI when the
        // best should not move.
        saved().setHeightScore(250);
    }
    void TearDown() override
    {
        // Saved stage and table are put back before the base class tears down, so later tests find
        // them as they were.
        saved().setCurrentGeneralStage(m_savedStage);
        ruvo::Singleton<GameData>::getIntance()->getGeneralStageListConfig()->deleteTable(std::to_string(kUnknownStage));
        GameScreenTest::TearDown();
    }

    UIGamePlay* openHud(int mode, int stage = 1)
    {
        saved().setCurrentGeneralStage(stage);
        game().init(mode);
        // The coins are added after init and before create, so the HUD opens showing 40 instead of
        // rolling up to it.
        game().addCurrentCoin(40);
        UIGamePlay* hud = UIGamePlay::create(nullptr);
        EXPECT_NE(hud, nullptr);
        openLayer(hud);
        return hud;
    }
    static std::string textOf(UIGamePlay* hud, const char* panel, const char* name)
    {
        auto* text = widgetIn<engine::ui::Text>(widgetIn(hud, panel), name);
        // Naming the widget in the result tells at once which one the layout lacks.
        return text != nullptr ? text->getText() : "<missing " + std::string(name) + ">";
    }
    static float percentOf(UIGamePlay* hud, const char* panel, const char* name)
    {
        auto* bar = widgetIn<engine::ui::LoadingBar>(widgetIn(hud, panel), name);
        return bar != nullptr ? bar->getPercent() : -1.0f;
    }
    static bool shown(UIGamePlay* hud, const char* panel) { return widgetIn(hud, panel)->isVisible(); }

    int m_savedStage = 1;
};

} // namespace

TEST_F(HudTest, StartsFromTheSavedBestTheRunsCoinsAndAnEmptyStage)
{
    UIGamePlay* hud = openHud(GamePlayData::General);
    EXPECT_EQ(textOf(hud, "Panel_Common", "Label_score_hight"), "Best:250");
    EXPECT_EQ(textOf(hud, "Panel_Common", "Label_Coin"), "40");
    EXPECT_EQ(textOf(hud, "Panel_General_play", "Label_Pro"), "0.00%");
    EXPECT_EQ(percentOf(hud, "Panel_General_play", "ProgressLv"), 0.0f);
    // Neither stage panel is shown yet; the first refreshStage decides between them.
    EXPECT_FALSE(shown(hud, "Panel_General_play"));
    EXPECT_FALSE(shown(hud, "Panel_General_Boss"));
    EXPECT_FALSE(shown(hud, "Panel_Endless"));
    EXPECT_TRUE(shown(hud, "Panel_Common"));
    EXPECT_EQ(hud->getLocalZOrder(), 0) << "the play layer places it; alone it is a plain child";
}

TEST_F(HudTest, CountersRollATenthOfTheDistanceAFrame)
{
    UIGamePlay* hud = openHud(GamePlayData::General);

    // 5 above: a step of 1, five frames.
    hud->refreshScoreUI(5, 250);
    stepFrames(4);
    EXPECT_EQ(hud->getShowScore(), 4);
    stepFrames(1);
    EXPECT_EQ(textOf(hud, "Panel_Common", "Label_score_now"), "5");

    // 123 above: nine steps of 13 and a clamp.
    hud->refreshCoin(40 + 123);
    // The step is ceil(123 / 10) = 13. Nine steps give 40 + 117 = 157, and a tenth would reach
    // 170, so it is cut to 163.
    stepFrames(9);
    EXPECT_EQ(hud->getShowCoin(), 40 + 9 * 13);
    stepFrames(1);
    EXPECT_EQ(hud->getShowCoin(), 163);
    EXPECT_EQ(textOf(hud, "Panel_Common", "Label_Coin"), "163");
    // Further frames must not move a counter that has arrived.
    stepFrames(3);
    EXPECT_EQ(hud->getShowCoin(), 163);
}

TEST_F(HudTest, ASecondRefreshStartsANewTenthFromTheShownValue)
{
    UIGamePlay* hud = openHud(GamePlayData::General);
    hud->refreshScoreUI(100, 250);
    stepFrames(3);
    ASSERT_EQ(hud->getShowScore(), 30);
    // Both refreshes fall between two frames, so only the last may count. A step still taken from
    // the 200 would be 17 and show 47 instead of 40.
    hud->refreshScoreUI(200, 250);
    hud->refreshScoreUI(130, 250); // step ceil((130 - 30) / 10) = 10
    stepFrames(1);
    EXPECT_EQ(hud->getShowScore(), 40);
    stepFrames(9);
    EXPECT_EQ(hud->getShowScore(), 130);
}

TEST_F(HudTest, TheBestScoreRisesWithTheScore)
{
    UIGamePlay* hud = openHud(GamePlayData::General);
    hud->refreshScoreUI(300, 300);
    // The best goes from 250 to 300 in steps of 5 and the score from 0 to 300 in steps of 30, so
    // both arrive in the tenth frame.
    stepFrames(10);
    EXPECT_EQ(hud->getShowHeightScore(), 300);
    EXPECT_EQ(textOf(hud, "Panel_Common", "Label_score_hight"), "Best:300");
}

TEST_F(HudTest, AStageWithoutARowShowsComplete)
{
    UIGamePlay* hud = openHud(GamePlayData::General, kUnknownStage);
    // With no row there is no total to divide by, and the display falls back to complete. The
    // labels still show the stage and the one after it.
    hud->refreshStage(nullptr);
    EXPECT_EQ(textOf(hud, "Panel_General_play", "Label_Pro"), "100.00%");
    EXPECT_EQ(percentOf(hud, "Panel_General_play", "ProgressLv"), 100.0f);
    EXPECT_EQ(textOf(hud, "Panel_General_play", "Label_smallLv"), "9001");
    EXPECT_EQ(textOf(hud, "Panel_General_play", "Label_BigLv"), "9002");
    EXPECT_TRUE(shown(hud, "Panel_General_play"));
    EXPECT_FALSE(shown(hud, "Panel_General_Boss"));
}

TEST_F(HudTest, AStageOfNoBallsShowsCompleteRatherThanNothing)
{
    // Here the row exists but holds 0, a different case from a missing row that has to give the
    // same result without a division by zero.
    ruvo::Singleton<GameData>::getIntance()->getGeneralStageListConfig()->setInt(kUnknownStage, "parm1", 0);
    UIGamePlay* hud = openHud(GamePlayData::General, kUnknownStage);
    hud->refreshStage(nullptr);
    EXPECT_EQ(textOf(hud, "Panel_General_play", "Label_Pro"), "100.00%");
    EXPECT_EQ(percentOf(hud, "Panel_General_play", "ProgressLv"), 100.0f);
}

TEST_F(HudTest, NoBallDestroyedYetShowsZero)
{
    // Counterpart of the two cases above: with a real total of 20 and no kills, the share is 0 and
    // not the fallback of 100.
    ruvo::Singleton<GameData>::getIntance()->getGeneralStageListConfig()->setInt(kUnknownStage, "parm1", 20);
    UIGamePlay* hud = openHud(GamePlayData::General, kUnknownStage);
    hud->refreshStage(nullptr);
    EXPECT_EQ(textOf(hud, "Panel_General_play", "Label_Pro"), "0.00%");
    EXPECT_EQ(percentOf(hud, "Panel_General_play", "ProgressLv"), 0.0f);
}

TEST_F(HudTest, TheLevelUpBannerRunsItsContinuationAfterTwoPointOneSeconds)
{
    UIGamePlay* hud = openHud(GamePlayData::General);
    int calls = 0;
    hud->showLevelUp([&calls]() { ++calls; });
    stepFrames(30);
    // The newest child is taken to be the banner; the cast and the text check confirm it.
    auto* banner = dynamic_cast<engine::Label*>(hud->getChildren().back());
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(banner->getString(), "LEVEL UP!");
    // 0.2 + 0.3 + 0.2 + 0.2 + 1.0 + 0.2 s of its sequence.
    stepFrames(120 - 30);
    // 120 frames are 2.0 s, just short of the 2.1 s sequence. The ten frames allowed next bring
    // the end into reach.
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(stepUntil([&calls]() { return calls == 1; }, 10));
    EXPECT_FALSE(banner->isVisible());
    // Another second shows that the continuation does not run twice.
    stepFrames(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(HudTest, TheBossWarningFlashesAndRunsItsContinuationAfterThreePointEightSeconds)
{
    UIGamePlay* hud = openHud(GamePlayData::General);
    const size_t childrenBefore = hud->getChildrenCount();
    int calls = 0;
    hud->showWarning([&calls]() { ++calls; });
    stepFrames(30);
    // Checked before back() is used, so the last child is surely the one showWarning added.
    ASSERT_EQ(hud->getChildrenCount(), childrenBefore + 1);
    auto* warning = dynamic_cast<engine::Sprite*>(hud->getChildren().back());
    ASSERT_NE(warning, nullptr) << "the warning frames are part of the built assets";
    EXPECT_TRUE(warning->isVisible());
    EXPECT_EQ(warning->getLocalZOrder(), 2000);
    stepFrames(222 - 30); // 3.7 s
    // 222 frames are 3.7 s, 0.1 s before the end, so running the continuation early would be
    // caught here.
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(stepUntil([&calls]() { return calls == 1; }, 10));
    // The warning is gone from the HUD within a frame of its continuation, so repeated warnings do
    // not pile up as children.
    stepFrames(1);
    EXPECT_EQ(hud->getChildrenCount(), childrenBefore);
}

TEST_F(HudTest, TheEndlessModeShowsLivesAndNoStageDisplays)
{
    UIGamePlay* hud = openHud(GamePlayData::Endless);
    EXPECT_TRUE(shown(hud, "Panel_Endless"));
    // Without a vehicle to ask, the bar starts at half, the same share a run shows with 2 of 4
    // lives.
    EXPECT_EQ(percentOf(hud, "Panel_Endless", "ProgressBar_34"), 50.0f);

    hud->refreshStage(nullptr);
    EXPECT_FALSE(shown(hud, "Panel_General_play"));
    int calls = 0;
    const size_t childrenBefore = hud->getChildrenCount();
    hud->showLevelUp([&calls]() { ++calls; });
    hud->showWarning([&calls]() { ++calls; });
    EXPECT_EQ(hud->getChildrenCount(), childrenBefore);
    // 5 s is longer than both the 2.1 s banner and the 3.8 s warning. In this mode the
    // continuations are dropped, not run late or at once, so a caller must not rely on them.
    stepFrames(5 * 60);
    EXPECT_EQ(calls, 0);
}

TEST_F(HudTest, TheBackButtonPausesTheRunUnderThePauseDialog)
{
    UIGamePlay* hud = openHud(GamePlayData::General);
    // Kept before the tap, because the pause dialog then takes its place as the current scene.
    ruvo::UIScene* runScene = manager().getNowScene();
    tap(widgetIn(hud, "Button_Back"));
    ASSERT_NE(manager().getNowScene(), runScene);
    EXPECT_TRUE(runScene->getIsPauseGame());
    EXPECT_NE(widgetIn(manager().getNowScene(), "Button_Next"), nullptr) << "the pause dialog's layout";
}
