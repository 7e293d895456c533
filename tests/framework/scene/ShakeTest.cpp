/*
 * Checks where a shaken node may be during a shake and where it must be afterwards. Each test
 * starts from a node at (300, 400) and reads its offset from that point. Some tests run the action
 * on the node and step frames, while others call startWithTarget, update and stop by hand, so that
 * single updates can be compared. The last test replaces the global clock source and has to clear
 * it again.
 */
#include "framework/scene/Shake.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/actions/RepeatForever.h"
#include "framework/tools/TimeTools.h"
#include "tests/support/EngineTest.h"

using engine::Vec2;
using velmora_test::EngineTest;
using velmora_test::stepFrames;

namespace {

class ShakeTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        scene = runNewScene();
        node = engine::Node::create();
        node->setPosition(300, 400);
        scene->addChild(node);
    }

    engine::Scene* scene = nullptr;
    engine::Node* node = nullptr;
};

} // namespace

TEST_F(ShakeTest, ShakeMStaysWithinItsStrengthAndEndsAtItsStart)
{
    engine::Node* follower = engine::Node::create();
    scene->addChild(follower);
    ruvo::ShakeM* shake = ruvo::ShakeM::create(0.2f, 10.0f);
    shake->addTargetNode(follower);
    node->runAction(shake);
    bool moved = false;
    // At 60 frames a second, 11 frames are about 0.18 s, still inside the 0.2 s shake. The two
    // frames stepped after the loop carry it past its end.
    for (int frame = 0; frame < 11; ++frame) {
        stepFrames(1);
        const Vec2 offset = node->getPosition() - Vec2{300, 400};
        EXPECT_LE(std::fabs(offset.x), 10.0f);
        EXPECT_LE(std::fabs(offset.y), 10.0f);
        EXPECT_EQ(follower->getPosition(), node->getPosition());
        moved = moved || offset != Vec2{};
    }
    EXPECT_TRUE(moved);
    stepFrames(2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getPosition(), (Vec2{300, 400}));
    EXPECT_EQ(follower->getPosition(), (Vec2{300, 400}));
}

TEST_F(ShakeTest, AShakeMThatRanToItsEndDoesNothingWhenStartedAgain)
{
    // The reference keeps the action alive after the node drops it at its end, so the same object
    // can be started a second time.
    engine::RefPtr<ruvo::ShakeM> shake = ruvo::ShakeM::createWithStrength(0.1f, 5.0f, 0.0f);
    node->runAction(shake.get());
    stepFrames(10);
    ASSERT_EQ(node->getNumberOfRunningActions(), 0u);
    // Moving the node away from its old start makes both failures visible: a new shake would
    // displace it, and a stale restore would put it back at (300, 400).
    node->setPosition(0, 0);
    node->runAction(shake.get());
    stepFrames(3);
    EXPECT_EQ(node->getPosition(), (Vec2{0, 0}));
}

TEST_F(ShakeTest, ShakeRattlesDiagonallyInWholePercentsOfItsStrength)
{
    engine::RefPtr<ruvo::Shake> shake = ruvo::Shake::create(1.0f, 20.0f, 10.0f);
    shake->startWithTarget(node);
    // Updates come in pairs: the first of a pair goes left and up, the second is its exact mirror.
    // An odd number of calls in the loop body would break the sign checks.
    for (int update = 0; update < 12; ++update) {
        shake->update(0.0f);
        const Vec2 offset = node->getPosition() - Vec2{300, 400};
        EXPECT_LT(offset.x, 0.0f) << "x goes left first, then right";
        EXPECT_GT(offset.y, 0.0f);
        EXPECT_LE(-offset.x, 20.0f);
        // One percent of 20 is 0.2, the smallest step allowed; the 1e-4 absorbs float rounding.
        EXPECT_GE(-offset.x, 0.2f - 1e-4f);
        EXPECT_LE(offset.y, 10.0f);
        const float percent = -offset.x / 20.0f * 100.0f;
        EXPECT_NEAR(percent, std::round(percent), 1e-3f);
        shake->update(0.0f);
        EXPECT_EQ(node->getPosition() - Vec2(300, 400), -offset) << "the second update mirrors the first";
    }
    shake->stop();
    EXPECT_EQ(node->getPosition(), (Vec2{300, 400}));
}

TEST_F(ShakeTest, ARepeatedShakeKeepsTheStartOfItsFirstRound)
{
    // A round of 0.05 s lasts about three frames, so 12 frames cover several rounds. If a later
    // round took the displaced position as its start, the offsets would drift and the final
    // position would be wrong.
    node->runAction(engine::RepeatForever::create(ruvo::Shake::create(0.05f, 20.0f, 10.0f)))->setTag(100);
    for (int frame = 0; frame < 12; ++frame) {
        stepFrames(1);
        const Vec2 offset = node->getPosition() - Vec2{300, 400};
        EXPECT_LT(offset.x * offset.y, 0.0f) << "the offsets always have opposite signs";
        EXPECT_LE(std::fabs(offset.x), 20.0f);
        EXPECT_LE(std::fabs(offset.y), 10.0f);
    }
    node->stopActionByTag(100);
    EXPECT_EQ(node->getPosition(), (Vec2{300, 400}));
}

TEST_F(ShakeTest, AShakeOfNoStrengthLeavesTheNodeInPlace)
{
    node->runAction(ruvo::Shake::create(0.1f, 0.0f));
    for (int frame = 0; frame < 8; ++frame) {
        stepFrames(1);
        EXPECT_EQ(node->getPosition(), (Vec2{300, 400}));
    }
}

TEST_F(ShakeTest, AShakeIsSeededFromTheGameClockSoAReplayedClockShakesAlike)
{
    // A recorded session replays the clock; its shakes must then move the screen the same way.
    ruvo::MyTime replayed;
    replayed.m_nYear = 2027;
    replayed.m_nMonth = 1;
    replayed.m_nDay = 29;
    replayed.m_nHour = 9;
    ruvo::TimeTools::setClockSource([replayed] { return replayed; });
    const auto offsetsOfAShake = [this] {
        std::vector<Vec2> offsets;
        engine::RefPtr<ruvo::Shake> shake = ruvo::Shake::create(1.0f, 20.0f, 10.0f);
        shake->startWithTarget(node);
        for (int update = 0; update < 8; ++update) {
            shake->update(0.0f);
            offsets.push_back(node->getPosition() - Vec2{300, 400});
        }
        shake->stop();
        return offsets;
    };
    const std::vector<Vec2> first = offsetsOfAShake();
    // Lets the real clock move on, so that equal offsets cannot come from two shakes started
    // within the same real millisecond.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const std::vector<Vec2> second = offsetsOfAShake();
    // The source is global and would outlive this test, so it is cleared before the result is
    // checked.
    ruvo::TimeTools::setClockSource(nullptr);
    EXPECT_EQ(first, second);
}
