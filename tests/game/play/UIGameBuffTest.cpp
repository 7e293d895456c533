/*
 * Checks the buff layer as the link between props, run flags, actors, edge pictures and
 * indicators. Setting a buff raises its flag in the run data and shows its overlay or animation,
 * and the end of the indicator's countdown undoes both. Pictures have a cycle of their own:
 * expectProp wakes those of one buff ahead of time, and the end of that buff puts them back to
 * rest. The fixture builds on a stage with a scene, a world and actors, and the tests drive the
 * countdowns through buffFrames.
 */
#include "game/play/UIGameBuff.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Panel.h"
#include "game/actors/BoxActor.h"
#include "game/actors/BoxActorData.h"
#include "game/play/UIGameBuffAnimation.h"
#include "game/play/UIGameBuffNode.h"
#include "tests/game/actors/RunStage.h"

namespace {

using velmora_test::kFrame;

constexpr int kFlyInFrames = 57;

class UIGameBuffTest : public velmora_test::RunStage
{
protected:
    // The sprite sheets are in the cache before any test creates a layer, whose edge animations
    // use five mad sheets and four coin sheets.
    void SetUp() override
    {
        RunStage::SetUp();
        engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
        for (int sheet = 0; sheet <= 4; ++sheet) {
            cache.addSpriteFramesWithFile("texiao/fire_mad-" + std::to_string(sheet) + ".plist");
        }
        for (int sheet = 0; sheet <= 3; ++sheet) {
            cache.addSpriteFramesWithFile("texiao/light-" + std::to_string(sheet) + ".plist");
        }
        ruvo::Singleton<GameData>::getIntance()->setLanguage("Text/lan/en.txt");
    }

    // init comes before create because the mode decides where the durations come from; the Endless
    // test reads them from the prop table.
    UIGameBuff* makeLayer(int mode)
    {
        ruvo::Singleton<GamePlayData>::getIntance()->init(mode);
        UIGameBuff* layer = UIGameBuff::create(nullptr);
        EXPECT_NE(layer, nullptr);
        m_pScene->addChild(layer, 101);
        return layer;
    }

    /// The play layer's "GamePlay" frames: the buff countdowns first.
    void buffFrames(UIGameBuff* layer, int frames)
    {
        // The countdown is advanced before the stage's frame, so a buff that runs out is already
        // off when the actors take their turn.
        for (int frame = 0; frame < frames; ++frame) {
            layer->upBufferUI(kFrame);
            playFrames(1);
        }
    }

    static GamePlayData* run() { return ruvo::Singleton<GamePlayData>::getIntance(); }
};

TEST_F(UIGameBuffTest, FourIndicatorsStartOffAtTheirPlacesWithTheTablesDurations)
{
    UIGameBuff* layer = makeLayer(GamePlayData::General);
    const float width = engine::Director::instance().getWinSize().width;
    struct Place
    {
        UIGameBuffNode* node;
        engine::Vec2 position;
    };
    const Place places[] = {
        {layer->getIceBuff(), {304.0f, 1300.0f}},
        {layer->getMadBuff(), {304.0f, 1100.0f}},
        {layer->getCoinDoubleBuff(), {304.0f, 900.0f}},
        {layer->getBossBuff(), {width - 304.0f, 1300.0f}},
    };
    for (const Place& place : places) {
        // Asserted, not just expected, because the next lines dereference the node.
        ASSERT_NE(place.node, nullptr);
        EXPECT_EQ(place.node->getPosition(), place.position);
        EXPECT_FLOAT_EQ(place.node->getScale(), 0.7f);
        EXPECT_FALSE(place.node->isVisible());
        EXPECT_FLOAT_EQ(place.node->getDuration(), 8.0f);
    }
    EXPECT_EQ(layer->getIceBuff()->getText(), "Freeze");
    ASSERT_NE(layer->getIceOverlay(), nullptr);
    EXPECT_FALSE(layer->getIceOverlay()->isVisible());
    ASSERT_NE(layer->getMadAnimation(), nullptr);
    EXPECT_FALSE(layer->getMadAnimation()->isVisible());
    EXPECT_FALSE(layer->getCoinDoubleAnimation()->isVisible());
}

TEST_F(UIGameBuffTest, EndlessDurationsComeFromThePropTable)
{
    UIGameBuff* layer = makeLayer(GamePlayData::Endless);
    const ruvo::ConfigFile* props = ruvo::Singleton<GameData>::getIntance()->getEndlessPropConfig();
    // Row 1 is ice and row 3 is mad, the same numbers expectProp takes. The -1 is merely the
    // fallback for a missing cell.
    EXPECT_FLOAT_EQ(layer->getIceBuff()->getDuration(), props->getFloat(1, "parm1", -1.0f));
    EXPECT_FLOAT_EQ(layer->getMadBuff()->getDuration(), props->getFloat(3, "parm1", -1.0f));
}

TEST_F(UIGameBuffTest, IceFreezesTheBallsAndShowsFrostUntilItsCountdownEnds)
{
    UIGameBuff* layer = makeLayer(GamePlayData::General);
    // The ball exists before the ice is set, so this covers freezing actors already on the stage.
    BoxActor* ball = actors()->createEnemy(m_pScene, world(), BoxActorData());
    ASSERT_NE(ball, nullptr);
    layer->setIce();
    EXPECT_TRUE(run()->getIsIce());
    EXPECT_TRUE(ball->getIsIce());
    EXPECT_TRUE(layer->getIceOverlay()->isVisible());

    // 57 + 360 frames are 6.95 s. The countdown began after about 0.9 s, so some 2 s of the 8 are
    // left when the second ice arrives.
    buffFrames(layer, kFlyInFrames + 6 * 60);
    layer->setIce();
    EXPECT_FLOAT_EQ(layer->getIceBuff()->getRemainingTime(), 8.0f) << "a second ice restarts the countdown";
    // 7 s later the first countdown would have ended long ago, while the second still has about 1
    // s to go. The flag and the ball must not have dropped in between.
    buffFrames(layer, 7 * 60);
    EXPECT_TRUE(run()->getIsIce()) << "no gap between the two";
    EXPECT_TRUE(ball->getIsIce());
    // 70 frames are about 1.17 s, which brings the time since the second ice to 8.17 s. That
    // countdown ran through its own fly-in, so the 8 s are over.
    buffFrames(layer, 70);
    EXPECT_FALSE(run()->getIsIce());
    EXPECT_FALSE(ball->getIsIce());
    EXPECT_FALSE(layer->getIceOverlay()->isVisible());
    EXPECT_FALSE(layer->getIceBuff()->isVisible());
}

TEST_F(UIGameBuffTest, EdgeAnimationsShowExactlyWhileTheirBuffIsOn)
{
    UIGameBuff* layer = makeLayer(GamePlayData::General);
    layer->setMad();
    layer->setCoinDouble();
    // The buffs last about 0.9 + 8 = 8.9 s. Twelve checks, one before each second is played,
    // therefore see the buffs on first and off in the last three rounds.
    for (int second = 0; second < 12; ++second) {
        EXPECT_EQ(layer->getMadAnimation()->isVisible(), run()->getIsMad());
        EXPECT_EQ(layer->getCoinDoubleAnimation()->isVisible(), run()->getIsCoinDouble());
        buffFrames(layer, 60);
    }
    // Without these the loop could pass with flags and pictures both stuck on.
    EXPECT_FALSE(run()->getIsMad());
    EXPECT_FALSE(run()->getIsCoinDouble());
    EXPECT_FALSE(layer->getMadAnimation()->isVisible());
}

TEST_F(UIGameBuffTest, ABuffsPicturesRestUntilAPropOfItsBuffComesAndAgainOnceItEnds)
{
    UIGameBuff* layer = makeLayer(GamePlayData::General);
    // The overlay is only known as a more general type, and the background picture's key, needed
    // to find the texture in the cache, belongs to Panel.
    const auto* frostPanel = dynamic_cast<const engine::ui::Panel*>(layer->getIceOverlay());
    ASSERT_NE(frostPanel, nullptr);
    engine::Texture2D* frost = engine::TextureCache::instance().getTextureForKey(frostPanel->getBackgroundPicture());
    ASSERT_NE(frost, nullptr);
    EXPECT_TRUE(frost->isResting()) << "made with the layer, not drawn until the ice buff";
    // all_of is true for an empty range, so the emptiness check keeps an animation without
    // pictures from counting as resting.
    const auto resting = [](UIGameBuffAnimation* edges) {
        const auto& pictures = edges->getPictures();
        return !pictures.empty() &&
               std::all_of(pictures.begin(), pictures.end(), [](const auto& picture) { return picture->isResting(); });
    };
    // none_of is also true for an empty range; the size checks below make sure there is something
    // to test.
    const auto noneResting = [](UIGameBuffAnimation* edges) {
        const auto& pictures = edges->getPictures();
        return std::none_of(pictures.begin(), pictures.end(), [](const auto& picture) { return picture->isResting(); });
    };
    EXPECT_EQ(layer->getMadAnimation()->getPictures().size(), 5u);
    EXPECT_EQ(layer->getCoinDoubleAnimation()->getPictures().size(), 4u);
    // As the loading scene leaves them.
    layer->getMadAnimation()->restPictures();
    layer->getCoinDoubleAnimation()->restPictures();

    layer->expectProp(2);
    layer->expectProp(4);
    EXPECT_TRUE(frost->isResting()) << "the bomb and the extra life give no buff";
    EXPECT_TRUE(resting(layer->getMadAnimation()));

    layer->expectProp(1);
    EXPECT_FALSE(frost->isResting());
    layer->expectProp(3);
    EXPECT_TRUE(noneResting(layer->getMadAnimation()));
    // Waking goes by buff: prop 3 wakes the mad pictures and leaves the coin ones alone.
    EXPECT_TRUE(resting(layer->getCoinDoubleAnimation()));
    layer->expectProp(5);
    EXPECT_TRUE(noneResting(layer->getCoinDoubleAnimation()));

    layer->setIce();
    layer->setMad();
    // 87 frames are 1.45 s, so both buffs are past their fly-in and counting down when the
    // pictures are checked.
    buffFrames(layer, kFlyInFrames + 30);
    EXPECT_FALSE(frost->isResting());
    EXPECT_TRUE(noneResting(layer->getMadAnimation())) << "on while the buff is";
    // Brings the total to about 11.5 s, past the 8.9 s that either buff lasts.
    buffFrames(layer, 10 * 60);
    EXPECT_FALSE(run()->getIsIce());
    EXPECT_FALSE(run()->getIsMad());
    EXPECT_TRUE(frost->isResting());
    EXPECT_TRUE(resting(layer->getMadAnimation()));
    // The coin buff was announced by expectProp(5) but never set, so no ending has put its
    // pictures to rest. The end of other buffs must not do it either.
    EXPECT_TRUE(noneResting(layer->getCoinDoubleAnimation())) << "its prop is still falling";
}

TEST_F(UIGameBuffTest, BossSkillShowsItsPictureAndCaptionForItsTimeAndEndsOnTheBossDeath)
{
    UIGameBuff* layer = makeLayer(GamePlayData::General);
    // The first number selects picture and caption, the second is the duration in seconds.
    layer->setBossBuff(3, 5);
    UIGameBuffNode* boss = layer->getBossBuff();
    EXPECT_EQ(boss->getPicture(), "ui/Skills/buff_satellite.png");
    EXPECT_EQ(boss->getCaption()->getString(), "Satellites");
    EXPECT_TRUE(boss->isVisible());
    EXPECT_FALSE(run()->getIsIce() || run()->getIsMad() || run()->getIsCoinDouble()) << "it switches nothing";

    // After 4.95 s about 4 of the 5 s are counted down. The next 70 frames reach 6.1 s, beyond the
    // 5.9 s that fly-in and countdown take together.
    buffFrames(layer, kFlyInFrames + 4 * 60);
    EXPECT_TRUE(boss->isVisible());
    buffFrames(layer, 70);
    EXPECT_FALSE(boss->isVisible());

    // With 30 s on the clock, the indicator can disappear this early only through hideBossBuff.
    layer->setBossBuff(0, 30);
    EXPECT_EQ(boss->getPicture(), "ui/Skills/buff_protect.png");
    buffFrames(layer, kFlyInFrames);
    layer->hideBossBuff();
    EXPECT_FALSE(boss->isVisible());
    EXPECT_FALSE(boss->getIsRunning());
}

} // namespace
