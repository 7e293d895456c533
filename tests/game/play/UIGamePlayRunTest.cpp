// The HUD inside a real run: a play layer with its level builder, vehicle and actors.
#include "game/play/UIGamePlay.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "framework/scene/UIManager.h"
#include "game/actors/BossBoxActor.h"
#include "game/actors/BoxActorData.h"
#include "game/actors/BulletBuilder.h"
#include "game/actors/HeroActor.h"
#include "game/actors/HeroActorData.h"
#include "game/data/GamePlayData.h"
#include "game/data/UserData.h"
#include "game/level/GameLevelBuilder.h"
#include "game/play/GamePlayLayer.h"
#include "screens/UIGamePause.h"
#include "screens/UINextLevel.h"
#include "tests/support/GameScreenTest.h"
#include "tests/support/WaitUntil.h"

using velmora_test::GameScreenTest;
using velmora_test::stepFrames;
using velmora_test::stepUntil;

namespace {

// The progress cases write a table row for this stage, and the level labels they expect, 9002 and
// 9003, follow from it.
constexpr int kTestStage = 9002;

GamePlayData& game()
{
    return *ruvo::Singleton<GamePlayData>::getIntance();
}

UserData& saved()
{
    return *ruvo::Singleton<UserData>::getIntance();
}

ruvo::ConfigFile& stageList()
{
    return *ruvo::Singleton<GameData>::getIntance()->getGeneralStageListConfig();
}

class HudInARunTest : public GameScreenTest
{
protected:
    void SetUp() override
    {
        GameScreenTest::SetUp();
        // startRun overwrites the saved stage, so the player's value is remembered here and put
        // back in TearDown.
        m_savedStage = saved().getCurrentGeneralStage();
    }
    void TearDown() override
    {
        GameScreenTest::TearDown();
        saved().setCurrentGeneralStage(m_savedStage);
        // Runs after every test, including those that wrote no row, so the made-up stage does not
        // stay in the shared table.
        stageList().deleteTable(std::to_string(kTestStage));
    }

    /// Starts a run as the main menu does and steps its first frame.
    GamePlayLayer* startRun(int mode, int stage = 1)
    {
        // Stage and mode are set before create, so the layer and its HUD are built for them.
        saved().setCurrentGeneralStage(stage);
        game().init(mode);
        GamePlayLayer* layer = GamePlayLayer::create();
        EXPECT_NE(layer, nullptr);
        openLayer(layer);
        return layer;
    }
    // A widget that is not found yields a text no expectation uses, so the test fails with a
    // readable message.
    static std::string stageText(UIGamePlay* hud, const char* name)
    {
        auto* text = widgetIn<engine::ui::Text>(widgetIn(hud, "Panel_General_play"), name);
        return text != nullptr ? text->getText() : "<missing>";
    }
    static float barOf(UIGamePlay* hud, const char* panel, const char* name)
    {
        auto* bar = widgetIn<engine::ui::LoadingBar>(widgetIn(hud, panel), name);
        // -1 lies outside the bar's range of 0 to 100, so a missing bar cannot pass for an empty
        // one.
        return bar != nullptr ? bar->getPercent() : -1.0f;
    }

    int m_savedStage = 1;
};

// One stage state and what the HUD should show for it. The text keeps two decimals while the bar
// takes whole percents: 1 of 3 gives "33.33%" and 33.
struct StageCase
{
    int total;
    int killed;
    const char* percentText;
    float bar;
};

class HudStageProgressTest : public HudInARunTest, public ::testing::WithParamInterface<StageCase>
{
};

} // namespace

TEST_P(HudStageProgressTest, ShowsTheDestroyedShareOfTheStage)
{
    const StageCase& stage = GetParam();
    // The row has to exist before the run starts; parm1 holds the number of balls that make up the
    // stage.
    stageList().setInt(kTestStage, "parm1", stage.total);
    GamePlayLayer* layer = startRun(GamePlayData::General, kTestStage);
    for (int i = 0; i < stage.killed; ++i) {
        // Kills are counted by the level builder, so the HUD shows them only after the
        // refreshStage call below. Passing null there selects the stage display instead of a boss.
        layer->getGameLevelBuilder()->addEnemyKilled(false);
    }
    UIGamePlay* hud = layer->getUIGamePlay();
    hud->refreshStage(nullptr);
    EXPECT_EQ(stageText(hud, "Label_Pro"), stage.percentText);
    EXPECT_EQ(barOf(hud, "Panel_General_play", "ProgressLv"), stage.bar);
    EXPECT_EQ(stageText(hud, "Label_smallLv"), "9002");
    EXPECT_EQ(stageText(hud, "Label_BigLv"), "9003");
    EXPECT_TRUE(widgetIn(hud, "Panel_General_play")->isVisible());
}

// The cases cover nothing destroyed, everything destroyed, more destroyed than the stage holds (25
// of 20 stays at 100) and a share that does not divide evenly.
INSTANTIATE_TEST_SUITE_P(Shares, HudStageProgressTest,
                         ::testing::Values(StageCase{20, 0, "0.00%", 0.0f}, StageCase{20, 20, "100.00%", 100.0f},
                                           StageCase{20, 25, "100.00%", 100.0f}, StageCase{3, 1, "33.33%", 33.0f}),
                         [](const ::testing::TestParamInfo<StageCase>& shares) {
                             // Gives names such as "1of3". Test names may hold only letters,
                             // digits and underscores and must be unique, which rules out "1/3".
                             return std::to_string(shares.param.killed) + "of" + std::to_string(shares.param.total);
                         });

TEST_F(HudInARunTest, ABossShowsItsLifeInPlaceOfTheStage)
{
    GamePlayLayer* layer = startRun(GamePlayData::General);
    BoxActorData data;
    data.setEnemyID(1);
    data.setIsBoss(true);
    data.setMaxLife(100.0f);
    // A fractional life tells the two roundings apart: of 12.3 out of 100 the bar shows 12, and
    // the label rounds up to 13.
    data.setLife(12.3f);
    data.setPlaceInitPoint(engine::Vec2(768.0f, 1500.0f));
    // The cast also checks that createEnemy made a boss actor from this data, not an ordinary
    // ball.
    auto* boss = dynamic_cast<BossBoxActor*>(layer->createEnemy(data));
    ASSERT_NE(boss, nullptr);

    UIGamePlay* hud = layer->getUIGamePlay();
    hud->refreshStage(boss);
    EXPECT_EQ(barOf(hud, "Panel_General_Boss", "ProgressLv"), 12.0f);
    EXPECT_EQ(widgetIn<engine::ui::Text>(hud, "Label_HP")->getText(), "13");
    EXPECT_TRUE(widgetIn(hud, "Panel_General_Boss")->isVisible());
    EXPECT_FALSE(widgetIn(hud, "Panel_General_play")->isVisible());

    // Null brings the stage display back, so the two panels swap and are not shown together.
    hud->refreshStage(nullptr);
    EXPECT_FALSE(widgetIn(hud, "Panel_General_Boss")->isVisible());
    EXPECT_TRUE(widgetIn(hud, "Panel_General_play")->isVisible());
}

TEST_F(HudInARunTest, TheEndlessBarFollowsTheVehiclesLives)
{
    GamePlayLayer* layer = startRun(GamePlayData::Endless);
    UIGamePlay* hud = layer->getUIGamePlay();
    stepFrames(1);
    EXPECT_EQ(barOf(hud, "Panel_Endless", "ProgressBar_34"), 50.0f) << "2 of 4 lives";
    // No refresh is called: the bar picks up the new life in the next frame, going from 2 of 4 to
    // 3 of 4, which is 75.
    layer->getHeroActor()->getActorData()->addLife(1);
    stepFrames(1);
    EXPECT_EQ(barOf(hud, "Panel_Endless", "ProgressBar_34"), 75.0f);
}

TEST_F(HudInARunTest, TheLevelCompleteDialogStandsOnTheRunningSceneAndHandsTheStageOn)
{
    GamePlayLayer* layer = startRun(GamePlayData::General);
    ruvo::UIScene* runScene = manager().getNowScene();
    HeroActor* hero = layer->getHeroActor();
    // Shooting is started first, so that finding it stopped below is the dialog's doing.
    hero->attackStart();
    int calls = 0;
    layer->getUIGamePlay()->showNextLevel(1, [&calls]() { ++calls; });
    stepFrames(1);

    EXPECT_FALSE(hero->getBulletBuilder()->getIsAttack());
    // The dialog does not become a scene of its own and does not pause the run, unlike the pause
    // dialog. That is why it is searched for among the running scene's children.
    EXPECT_EQ(manager().getNowScene(), runScene);
    EXPECT_FALSE(runScene->getIsPauseGame());
    UINextLevel* dialog = nullptr;
    for (engine::Node* child : runScene->getChildren()) {
        if (auto* found = dynamic_cast<UINextLevel*>(child)) {
            dialog = found;
        }
    }
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), ruvo::UIManager::kDialogZOrder + 1);

    // Closing only starts the banner; the continuation follows when the banner is done, and 3 s of
    // frames are allowed for that.
    dialog->closeDialog();
    EXPECT_EQ(calls, 0) << "the banner plays first";
    EXPECT_TRUE(stepUntil([&calls]() { return calls == 1; }, 3 * 60));
}

TEST_F(HudInARunTest, TheDialogsPicturesArriveWhileTheRunPlaysAndThePauseDialogDrawsThem)
{
    engine::TextureCache& textures = engine::TextureCache::instance();
    // Empties the cache, so pictures left by earlier tests cannot make the check on the first
    // frame meaningless.
    textures.removeAllTextures();
    GamePlayLayer* layer = startRun(GamePlayData::General);
    const char* const pictures[] = {"ui/common/dialog_frame.png", "ui/common/panel_dark_solid.png"};
    for (const char* picture : pictures) {
        EXPECT_EQ(textures.getTextureForKey(picture), nullptr) << picture << ": not in the frame that opens the run";
    }
    stepFrames(30);
    // The pointers are kept to prove later that the dialog uses these very textures.
    std::vector<engine::Texture2D*> arrived;
    for (const char* picture : pictures) {
        arrived.push_back(textures.getTextureForKey(picture));
        ASSERT_NE(arrived.back(), nullptr) << picture << ": not on its way a while into the run";
        // Being in the cache is not yet being loaded, so each picture gets time to become ready.
        EXPECT_TRUE(velmora_test::waitUntil([texture = arrived.back()] { return texture->isReadyToUpload(); }))
            << picture;
    }

    tap(widgetIn(layer->getUIGamePlay(), "Button_Back"));
    auto* frame = widgetIn<engine::ui::ImageView>(manager().getNowScene(), "Image_Frame");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getPictureFile(), pictures[0]);
    // The same pointer means the dialog did not load the picture a second time.
    EXPECT_EQ(textures.getTextureForKey(pictures[0]), arrived[0]) << "the dialog draws the picture that came ahead";
    backKey();
}

TEST_F(HudInARunTest, ThePauseShowsTheRunsScoreWhileTheHudIsStillRolling)
{
    GamePlayLayer* layer = startRun(GamePlayData::General);
    ruvo::UIScene* runScene = manager().getNowScene();
    layer->getGameLevelBuilder()->upScoreUI(300.0f);
    stepFrames(1);
    UIGamePlay* hud = layer->getUIGamePlay();
    // The counter moves a tenth of the distance each frame, so one frame after 300 points it is
    // still far behind. Without this gap the comparison with the pause dialog would prove nothing.
    ASSERT_LT(hud->getShowScore(), 300);

    tap(widgetIn(hud, "Button_Back"));
    ASSERT_TRUE(runScene->getIsPauseGame());
    // Read once the scene is paused, so that anything rolled before then does not matter.
    const int shownWhenPaused = hud->getShowScore();
    EXPECT_LT(shownWhenPaused, 300);
    auto* score = widgetIn<engine::ui::Text>(manager().getNowScene(), "Label_Score");
    ASSERT_NE(score, nullptr);
    // The dialog has to take the score from the run data, not from the HUD's lagging counter.
    EXPECT_EQ(score->getText(), std::to_string(game().getCurrentScore()));
    EXPECT_GE(game().getCurrentScore(), 300);

    // A roll needs about ten frames, so 20 would have finished it had the run not been frozen.
    stepFrames(20);
    EXPECT_EQ(hud->getShowScore(), shownWhenPaused) << "the frozen run's counter stands still";
    backKey();
    EXPECT_EQ(manager().getNowScene(), runScene);
    // What is left of the roll fits into ten frames; 12 leave a little room.
    EXPECT_TRUE(stepUntil([hud]() { return hud->getShowScore() == game().getCurrentScore(); }, 12))
        << "the counter rolls on once the run is back";
}
