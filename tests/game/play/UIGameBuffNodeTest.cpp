/*
 * Exercises a single buff indicator without its layer: switching on, flying in, counting down with
 * a ring, and switching off. showBuff reports "on" at once and starts the fly-in, upBuff takes
 * time off only once that has ended, and running out or resetBuff reports "off". The fixture's
 * callback logs these reports in m_calls, so comparing the vector checks their number and order
 * together. Time advances through playFrames, or through direct upBuff calls where a test needs
 * exact steps.
 */
#include "game/play/UIGameBuffNode.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/EngineTest.h"

namespace {

using velmora_test::kFrame;
/// The fly-in lasts 0.9 s; a few frames more make sure it has ended.
constexpr int kFlyInFrames = 57;

class UIGameBuffNodeTest : public velmora_test::EngineTest
{
protected:
    UIGameBuffNode* makeIndicator(float duration)
    {
        engine::Scene* scene = runNewScene();
        UIGameBuffNode* node = UIGameBuffNode::create("ui/Skills/buff_ice.png", "Freeze", duration);
        EXPECT_NE(node, nullptr);
        node->setPosition(304.0f, 1300.0f);
        scene->addChild(node);
        node->setBuffCallFunc([this](UIGameBuffNode*, bool on) { m_calls.push_back(on); });
        // Hidden up front, so a later visible node proves that showBuff made it so.
        node->setVisible(false);
        return node;
    }

    /// One frame of the play layer: the countdown, then the engine's frame (actions).
    static void playFrames(UIGameBuffNode* node, int frames)
    {
        // upBuff must be called for the countdown to move, while the stepped frame moves the
        // fly-in; leaving out either would stall one half of the indicator.
        for (int frame = 0; frame < frames; ++frame) {
            node->upBuff(kFrame);
            velmora_test::stepFrames(1);
        }
    }

    std::vector<bool> m_calls;
};

TEST_F(UIGameBuffNodeTest, StartsOffWithTheIconHiddenAndTheRingEmpty)
{
    UIGameBuffNode* node = makeIndicator(8.0f);
    EXPECT_FALSE(node->getIsRunning());
    EXPECT_FALSE(node->getIcon()->isVisible());
    EXPECT_FALSE(node->getFlyingIcon()->isVisible());
    ASSERT_NE(node->getRing(), nullptr);
    EXPECT_FLOAT_EQ(node->getRing()->getPercentage(), 0.0f);
    EXPECT_EQ(node->getCaption()->getString(), "Freeze");
    // As a child of the flying icon, the caption disappears with it and needs no hiding of its
    // own.
    EXPECT_EQ(node->getCaption()->getParent(), node->getFlyingIcon()) << "the caption is seen only while flying";
}

TEST_F(UIGameBuffNodeTest, ShowSwitchesOnAtOnceAndCountsDownOnlyAfterTheFlyIn)
{
    UIGameBuffNode* node = makeIndicator(2.0f);
    node->showBuff();
    EXPECT_EQ(m_calls, std::vector<bool>{true});
    EXPECT_TRUE(node->isVisible());
    EXPECT_FALSE(node->getIsRunning()) << "the countdown waits for the fly-in";

    // Ten frames are about 0.17 s, well inside the fly-in, so these upBuff calls must leave the
    // full 2 s untouched.
    playFrames(node, 10);
    EXPECT_TRUE(node->getFlyingIcon()->isVisible());
    EXPECT_FLOAT_EQ(node->getRemainingTime(), 2.0f);

    // 67 frames in all, about 1.1 s: the fly-in is over and roughly 0.2 s of the countdown has
    // passed.
    playFrames(node, kFlyInFrames);
    EXPECT_TRUE(node->getIsRunning());
    EXPECT_FALSE(node->getFlyingIcon()->isVisible());
    EXPECT_LT(node->getRemainingTime(), 2.0f);
    EXPECT_TRUE(node->getIcon()->isVisible());
}

TEST_F(UIGameBuffNodeTest, RingFillsAsTimeRunsOutAndTheEndComesInTheSameFrame)
{
    UIGameBuffNode* node = makeIndicator(1.0f);
    node->showBuff();
    playFrames(node, kFlyInFrames);
    ASSERT_TRUE(node->getIsRunning());

    node->upBuff(0.25f);
    const float quarter = node->getRing()->getPercentage();
    node->upBuff(0.5f);
    EXPECT_GT(node->getRing()->getPercentage(), quarter);
    EXPECT_TRUE(node->getRing()->isVisible());

    // The direct steps now add up to 0.25 + 0.5 + 0.2 = 0.95 s, on top of the few frames left over
    // from the fly-in. The ring is nearly full, yet no "off" may have been reported.
    node->upBuff(0.2f);
    EXPECT_GT(node->getRing()->getPercentage(), 90.0f);
    EXPECT_EQ(m_calls, std::vector<bool>{true});
    // This step overshoots the 1 s duration, so the remaining time has to stop at exactly 0
    // instead of going negative.
    node->upBuff(0.2f);
    EXPECT_FALSE(node->getIsRunning());
    EXPECT_FALSE(node->isVisible());
    EXPECT_FLOAT_EQ(node->getRemainingTime(), 0.0f);
    EXPECT_EQ(m_calls, (std::vector<bool>{true, false})) << "hidden and switched off in the same frame";
}

TEST_F(UIGameBuffNodeTest, ShowingAgainWhileRunningRestartsFromTheFullDurationWithoutStopping)
{
    UIGameBuffNode* node = makeIndicator(3.0f);
    node->showBuff();
    playFrames(node, kFlyInFrames);
    playFrames(node, 60);
    // 60 frames take about 1 s off the 3 s, which makes the jump back to 3 below visible.
    ASSERT_LT(node->getRemainingTime(), 2.5f);

    node->showBuff();
    EXPECT_FLOAT_EQ(node->getRemainingTime(), 3.0f);
    EXPECT_TRUE(node->getIsRunning()) << "the countdown goes on during the second fly-in";
    // Half a second is shorter than the second fly-in, so any time lost here was counted while the
    // icon was still flying.
    playFrames(node, 30);
    EXPECT_LT(node->getRemainingTime(), 3.0f);
    EXPECT_EQ(m_calls, (std::vector<bool>{true, true})) << "no off between the two";
}

TEST_F(UIGameBuffNodeTest, ZeroDurationLastsOnlyTheFlyIn)
{
    // Zero does not mean endless or ignored: "on" is still reported, the icon flies in, and the
    // first countdown step after that ends it with a single "off".
    UIGameBuffNode* node = makeIndicator(0.0f);
    node->showBuff();
    playFrames(node, kFlyInFrames);
    node->upBuff(kFrame);
    EXPECT_FALSE(node->getIsRunning());
    EXPECT_EQ(m_calls, (std::vector<bool>{true, false}));
}

TEST_F(UIGameBuffNodeTest, EndedDuringItsFlyInItStaysOff)
{
    UIGameBuffNode* node = makeIndicator(5.0f);
    node->showBuff();
    playFrames(node, 10);
    // Comes after 10 of about 54 fly-in frames. The frames that follow go past the point where the
    // fly-in would have ended, proving that it no longer starts the countdown.
    node->resetBuff();
    playFrames(node, kFlyInFrames);
    EXPECT_FALSE(node->getIsRunning());
    EXPECT_FALSE(node->isVisible());
    EXPECT_FALSE(node->getFlyingIcon()->isVisible());
    EXPECT_EQ(m_calls, (std::vector<bool>{true, false}));
}

TEST_F(UIGameBuffNodeTest, NewPictureAndCaptionReachBothIcons)
{
    UIGameBuffNode* node = makeIndicator(5.0f);
    const engine::Texture2D* before = node->getIcon()->getTexture();
    node->loadImage("ui/Skills/buff_satellite.png");
    node->setText("Satellites");
    EXPECT_NE(node->getIcon()->getTexture(), before);
    // Compares pointers: both icons must use the same texture object, not two copies of the
    // picture.
    EXPECT_EQ(node->getIcon()->getTexture(), node->getFlyingIcon()->getTexture());
    EXPECT_EQ(node->getPicture(), "ui/Skills/buff_satellite.png");
    EXPECT_EQ(node->getCaption()->getString(), "Satellites");
}

} // namespace
