/*
 * Opens the play-again screen over a finished run and checks that, after a short wait, it replaces
 * itself with a new run. The fixture stores a known stage, and the test, repeated for both game
 * modes, leaves a score behind, opens the screen and steps frames across the end of the wait. It
 * then looks for the run in the root scene and reads mode, stage and score from the shared game
 * data.
 */
#include "screens/UIContinue.h"

#include <gtest/gtest.h>

#include "game/data/GamePlayData.h"
#include "game/data/UserData.h"
#include "game/play/GamePlayLayer.h"
#include "tests/support/GameScreenTest.h"

using velmora_test::GameScreenTest;
using velmora_test::stepFrames;

namespace {

GamePlayData& game()
{
    return *ruvo::Singleton<GamePlayData>::getIntance();
}

UserData& saved()
{
    return *ruvo::Singleton<UserData>::getIntance();
}

class ContinueScreenTest : public GameScreenTest
{
protected:
    void SetUp() override
    {
        GameScreenTest::SetUp();
        // The user data is a singleton that outlives the test, so the old stage is kept here for
        // TearDown to put back.
        m_savedStage = saved().getCurrentGeneralStage();
        saved().setCurrentGeneralStage(7);
    }
    void TearDown() override
    {
        GameScreenTest::TearDown();
        saved().setCurrentGeneralStage(m_savedStage);
    }

    /// The run that the root scene holds, if it holds one.
    static GamePlayLayer* runOnScreen()
    {
        ruvo::UIScene* root = manager().getRootScene();
        if (root == nullptr) {
            return nullptr;
        }
        // Only direct children of the root scene are searched, and the first run found is
        // returned.
        for (engine::Node* child : root->getChildren()) {
            if (auto* run = dynamic_cast<GamePlayLayer*>(child)) {
                return run;
            }
        }
        return nullptr;
    }

    int m_savedStage = 1;
};

class ContinueModeTest : public ContinueScreenTest, public ::testing::WithParamInterface<int>
{
};

} // namespace

TEST_P(ContinueModeTest, WaitsAMomentThenStartsOneRunOfTheSameMode)
{
    // The finished run scored; the new one starts from nothing.
    game().init(GetParam());
    game().addCurrentScore(500.0f);

    ruvo::UIScene* waiting = openLayer(UIContinue::create(GetParam()));
    stepFrames(15); // 0.27 s of the 0.3 s wait
    EXPECT_EQ(runOnScreen(), nullptr);
    EXPECT_EQ(manager().getRootScene(), waiting);

    // Three more frames at 60 a second carry the clock from 0.27 s to about 0.32 s, just past the
    // wait.
    stepFrames(3);
    GamePlayLayer* run = runOnScreen();
    ASSERT_NE(run, nullptr);
    EXPECT_NE(manager().getRootScene(), waiting);
    EXPECT_EQ(game().getCurrentMode(), GetParam());
    EXPECT_EQ(game().getCurrentStage(), 7) << "the stored stage";
    EXPECT_EQ(game().getCurrentScore(), 0);

    ruvo::UIScene* runScene = manager().getRootScene();
    // Half a second is longer than another full wait, so a repeated start would show as a changed
    // root scene.
    stepFrames(30);
    EXPECT_EQ(manager().getRootScene(), runScene) << "the run is opened once";
}

INSTANTIATE_TEST_SUITE_P(Modes, ContinueModeTest, ::testing::Values(GamePlayData::General, GamePlayData::Endless),
                         [](const ::testing::TestParamInfo<int>& mode) {
                             return mode.param == GamePlayData::General ? std::string("General") : std::string("Endless");
                         });
