/*
 * Checks the stage-complete dialog from its opening texts and entrance through the claim to its
 * close. A claim sends diamond sprites flying and pays a little later; after that the dialog
 * closes by itself, or sooner through its continue button, with the progress saved. The close
 * calls the continuation with the kind it was given, and m_vecKinds collects these calls, so its
 * content tells both whether the close ran and how often. The tests therefore depend on how much
 * time is stepped between the checks.
 */
#include "screens/UINextLevel.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/host/SettingsStore.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "framework/tools/Singleton.h"
#include "game/data/GameData.h"
#include "game/data/UserData.h"
#include "engine/ui/ImageView.h"
#include "tests/screens/RewardDialogTestSupport.h"

using velmora_test::RewardDialogTest;
using velmora_test::stepFrames;

namespace {

constexpr engine::Color4B kDim(0, 0, 0, 200);
// Together with the sprite type this z-order is how flyingDiamonds() tells the flying sprites from
// the dialog's other children, so it has to match what the dialog gives them.
constexpr int kFlyingDiamondZOrder = 1000;
/// The title's entrance, until the panels stand at their resting points.
constexpr float kOpeningSeconds = 2.7f;

// No platform side runs here, so no video is ready: the claim button stands alone.
class LevelCompleteTest : public RewardDialogTest
{
protected:
    void SetUp() override
    {
        RewardDialogTest::SetUp();
        // The later totals build on these 20 diamonds: 25 after a plain claim and 35 after a
        // watched video.
        setDiamonds(20);
        setCoins(300);
    }

    /// The dialog as the HUD shows it when the level builder has moved on to `stage`.
    UINextLevel* completeStageBefore(int stage, bool withContinuation = true)
    {
        // The saved stage is the one the player enters next, so the dialog speaks of the one
        // before it: 5 here gives "Stage 4 Complete".
        saved().setCurrentGeneralStage(stage);
        rules().init(GamePlayData::General);
        UINextLevel* dialog = UINextLevel::create();
        EXPECT_NE(dialog, nullptr);
        if (withContinuation) {
            // The 7 comes back as the callback's argument, so a recorded 7 shows that the close
            // ran and that the kind was passed through.
            dialog->setCallFunc(7, [this](int kind) { m_vecKinds.push_back(kind); });
        }
        manager().showDialog(dialog, false, kDim);
        stepFrames(1);
        return dialog;
    }
    static int flyingDiamonds(UINextLevel* dialog)
    {
        int count = 0;
        for (engine::Node* child : dialog->getChildren()) {
            // The comparison and the cast join into one bool, which adds 1 for a matching sprite
            // and 0 for any other child.
            count += child->getLocalZOrder() == kFlyingDiamondZOrder && dynamic_cast<engine::Sprite*>(child) != nullptr;
        }
        return count;
    }
    static std::string storedProgress()
    {
        // Reads the stored text rather than the live object, so a check against it sees only what
        // was really saved.
        return engine::SettingsStore::instance().getStringForKey("userdata");
    }

    std::vector<int> m_vecKinds;
};

} // namespace

TEST_F(LevelCompleteTest, AnnouncesTheCompletedStageAndTheMapItUnlocks)
{
    UINextLevel* dialog = completeStageBefore(5);
    EXPECT_EQ(textOf(dialog, "Label_Title"), "Stage 4 Complete");
    // Entering stage 5 opens map 1. The picture's number is one above the map's index, hence
    // littlemap2.
    EXPECT_EQ(dialog->getUnlockedMap(), 1);
    auto* map = widgetIn<engine::ui::ImageView>(dialog, "Image_Unlock_Scene");
    EXPECT_TRUE(map->isVisible());
    EXPECT_EQ(map->getPictureFile(), "ui/ui4/littlemap2.png");
    EXPECT_EQ(textOf(dialog, "Label_Unlock_Scene"), "New map unlocked!");
    EXPECT_EQ(textOf(widgetIn(dialog, "Button_Get"), "Label_Get"), "Claim");
    EXPECT_EQ(textOf(widgetIn(dialog, "Button_Get"), "Label_Get_Coin"), "+5");
    EXPECT_EQ(textOf(dialog, "Label_Diamond"), "20");
    EXPECT_FALSE(isShown(widgetIn(dialog, "Button_Play_Vedio")));
    // The continue button stays hidden until a claim has been made.
    EXPECT_FALSE(isShown(widgetIn(dialog, "Button_Continue")));
}

TEST_F(LevelCompleteTest, TheTitleTakesTheStageWithoutATranslationAsFormat)
{
    Json::Value& language = ruvo::Singleton<GameData>::getIntance()->getLanguageJson();
    // A copy, because the reference leads into the language table of a singleton that other tests
    // read as well.
    const Json::Value shipped = language;
    // Used as a printf format with the stage as its only argument, this text would make the two %s
    // read arguments that were never passed. Just the %d may be replaced, and the rest has to
    // appear as written.
    language["levelComplete"] = "%s%s Stage %d";
    UINextLevel* dialog = completeStageBefore(5);
    language = shipped;
    EXPECT_EQ(textOf(dialog, "Label_Title"), "%s%s Stage 4");
}

TEST_F(LevelCompleteTest, AStageThatUnlocksNoMapHidesTheUnlockWidgets)
{
    UINextLevel* dialog = completeStageBefore(7);
    EXPECT_EQ(textOf(dialog, "Label_Title"), "Stage 6 Complete");
    // -1 stands for no map, since 0 is a valid map index.
    EXPECT_EQ(dialog->getUnlockedMap(), -1);
    EXPECT_FALSE(widgetIn(dialog, "Image_Unlock_Scene")->isVisible());
    EXPECT_FALSE(widgetIn(dialog, "Label_Unlock_Scene")->isVisible());
}

TEST_F(LevelCompleteTest, TheMapUnlockTableFollowsTheSavedProgresssThresholds)
{
    // The thresholds as the saved progress sets them on its maps; map 0 is open from the start.
    UserData record;
    // A separate object is used so that the shared progress keeps its state; the update call after
    // it fills in the thresholds read below.
    record.setCurrentGeneralStage(0);
    record.upSceneUnLockProgress();
    std::map<int, int> mapOfThreshold = {{0, 0}};
    for (int map = 1; map <= 10; ++map) {
        mapOfThreshold[record.getSceneUnlockPro(map).m_nThreshold] = map;
    }
    // The map is keyed by threshold, so two maps sharing one would collapse into a single entry.
    // Map 0 and the maps 1 to 10 must leave 11 entries.
    ASSERT_EQ(mapOfThreshold.size(), 11u) << "one threshold a map";
    std::vector<int> stages = {-5};
    for (const auto& [threshold, map] : mapOfThreshold) {
        // Each threshold is tried with both neighbours to catch a shift by one: threshold 5 adds
        // the stages 4, 5 and 6. Where a neighbour is itself a threshold, the lookup below still
        // gives the right expectation.
        stages.insert(stages.end(), {threshold - 1, threshold, threshold + 1});
    }
    for (int stage : stages) {
        const auto found = mapOfThreshold.find(stage);
        EXPECT_EQ(UINextLevel::unlockedMapOfStage(stage), found != mapOfThreshold.end() ? found->second : -1)
            << "stage " << stage;
    }
}

TEST_F(LevelCompleteTest, TheTitleEntersAndThePanelsArriveOverTheDim)
{
    UINextLevel* dialog = completeStageBefore(3);
    stepSeconds(1.0f);
    bool titleShown = false;
    for (engine::Node* child : dialog->getChildren()) {
        // The entrance uses a plain Label placed directly on the dialog, apart from the
        // Label_Title widget that the other tests read.
        if (auto* title = dynamic_cast<engine::Label*>(child)) {
            titleShown = title->isVisible() && title->getString() == "Stage 2 Complete";
        }
    }
    EXPECT_TRUE(titleShown);
    // One second in, the title already shows while the lower panel is still on its way.
    EXPECT_NE(widgetIn(dialog, "Panel_Bg")->getPosition(), UINextLevel::g_cNextLevelBgPoint);

    // The second already stepped is taken off, so the checks below come at 2.7 seconds in all.
    stepSeconds(kOpeningSeconds - 1.0f);
    EXPECT_EQ(widgetIn(dialog, "Panel_Top")->getPosition(), UINextLevel::g_cNextLevelTopPoint);
    EXPECT_EQ(widgetIn(dialog, "Panel_Bg")->getPosition(), UINextLevel::g_cNextLevelBgPoint);
    for (engine::Node* child : dialog->getChildren()) {
        if (auto* dim = dynamic_cast<engine::LayerColor*>(child)) {
            // The dim the dialog adds itself ends at opacity 169, not at the 200 of the colour
            // handed to showDialog, and its negative z-order keeps it behind the panels.
            EXPECT_EQ(dim->getOpacity(), 169);
            EXPECT_EQ(dim->getLocalZOrder(), -2);
        }
    }
}

TEST_F(LevelCompleteTest, AClaimPaysFiveDiamondsSavesAndClosesWithTheContinuation)
{
    UINextLevel* dialog = completeStageBefore(8);
    // Held past its close, to see that it left the scene.
    const engine::RefPtr<UINextLevel> held(dialog);
    stepSeconds(kOpeningSeconds);
    auto* claim = widgetIn(dialog, "Button_Get");
    tap(claim);
    // The second tap must neither pay nor launch again: five sprites and 25 diamonds are expected,
    // not ten and 30.
    tap(claim);
    EXPECT_EQ(flyingDiamonds(dialog), 5);
    EXPECT_FALSE(isShown(widgetIn(claim, "Image_87")));

    stepSeconds(0.7f);
    EXPECT_EQ(saved().getCurrentDiamond(), 25);
    EXPECT_EQ(saved().getCurrentGeneralStage(), 8);
    // By now the diamonds are credited, but the dialog has not closed yet, so the continuation
    // must still be waiting.
    EXPECT_TRUE(m_vecKinds.empty());

    // Together with the 0.7 seconds above this makes 1.9 seconds after the claim, by which time
    // the dialog has closed by itself.
    stepSeconds(1.2f);
    EXPECT_EQ(m_vecKinds, std::vector<int>{7});
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_TRUE(m_pRun->getDialogStack().empty());
    // The live balance is spoilt on purpose, to 1025, before the stored text is read back. Getting
    // 25 again proves that the payment was in the save and not just in memory.
    saved().addCurrentDiamond(1000);
    saved().toDataByJsonString(storedProgress());
    EXPECT_EQ(saved().getCurrentDiamond(), 25);
}

TEST_F(LevelCompleteTest, AWatchedVideoPaysFifteenWhileFiveDiamondsFly)
{
    UINextLevel* dialog = completeStageBefore(8);
    const int watched = 1;
    // The result arrives as a pointer to an int, where 1 means watched to the end. The handler is
    // called directly, so no button is needed.
    dialog->onShowRewardComplete(const_cast<int*>(&watched));
    stepFrames(1);
    EXPECT_EQ(flyingDiamonds(dialog), 5);
    stepSeconds(0.8f);
    // 20 and 15 make 35: the number of sprites is for show and does not follow the amount paid.
    EXPECT_EQ(saved().getCurrentDiamond(), 35);
    // A result delivered twice must not pay twice, which would give 50, nor close the dialog a
    // second time.
    dialog->onShowRewardComplete(const_cast<int*>(&watched));
    stepSeconds(2.0f);
    EXPECT_EQ(saved().getCurrentDiamond(), 35);
    EXPECT_EQ(m_vecKinds, std::vector<int>{7});
}

TEST_F(LevelCompleteTest, ContinueClosesEarlierAndTheCloseRunsOnce)
{
    UINextLevel* dialog = completeStageBefore(8);
    stepSeconds(kOpeningSeconds);
    tap(widgetIn(dialog, "Button_Get"));
    stepSeconds(1.0f);
    auto* next = widgetIn(dialog, "Button_Continue");
    ASSERT_TRUE(isShown(next));
    tap(next);
    EXPECT_EQ(m_vecKinds, std::vector<int>{7});
    // This runs past the moment at which the claim would have closed the dialog by itself, so a
    // second close would leave another 7 in the list.
    stepSeconds(2.0f);
    EXPECT_EQ(m_vecKinds, std::vector<int>{7});
    EXPECT_EQ(saved().getCurrentDiamond(), 25);
}

TEST_F(LevelCompleteTest, WithoutAContinuationTheDialogStillSavesAndCloses)
{
    // No callback is set here, so the close must manage without one and still save and leave the
    // scene.
    UINextLevel* dialog = completeStageBefore(8, false);
    const engine::RefPtr<UINextLevel> held(dialog);
    tap(widgetIn(dialog, "Button_Get"));
    stepSeconds(2.0f);
    EXPECT_EQ(dialog->getParent(), nullptr);
    saved().addCurrentDiamond(1000);
    saved().toDataByJsonString(storedProgress());
    EXPECT_EQ(saved().getCurrentDiamond(), 25);
}

TEST_F(LevelCompleteTest, TheBackKeyDoesNothing)
{
    UINextLevel* dialog = completeStageBefore(8);
    backKey(2);
    // The keys come during the entrance; the wait covers the whole of it, so a close that was
    // merely put off would show as well.
    stepSeconds(kOpeningSeconds);
    EXPECT_EQ(dialog->getParent(), m_pRun);
    EXPECT_TRUE(m_vecKinds.empty());
    EXPECT_EQ(saved().getCurrentDiamond(), 20);
}
