/*
 * Checks the link between a scene node and its Box2D body: registration with the manager, copying
 * of position and angle in both directions, and filter changes. `CircleBodyInfo` supplies a
 * concrete body, and the fixture supplies one node and one world. Much of it concerns lifetimes,
 * because link, node and world can each go or be absent while the others stay.
 */
#include "game/physics/BodyInfo.h"

#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "game/physics/BodyInfoManager.h"
#include "game/physics/PhysicsCategory.h"
#include "tests/game/physics/CircleBodyInfo.h"
#include "tests/support/OffscreenGL.h"

namespace {

using velmora_test::CircleBodyInfo;

class BodyLink : public velmora_test::PoolDrainingTest
{
protected:
    void SetUp() override
    {
        // The fixture keeps a reference of its own, so the node lasts until `TearDown` whatever a
        // test does with its links.
        m_pNode = engine::make<engine::Node>();
        m_pNode->retain();
    }
    void TearDown() override
    {
        m_pNode->release();
        PoolDrainingTest::TearDown();
    }

    static bool isRegistered(BodyInfo* info) { return BodyInfoManager::getIntance()->getBodyInfos().count(info) != 0; }

    std::shared_ptr<b2World> m_pWorld = std::make_shared<b2World>(b2Vec2(0.0f, -50.0f));
    engine::Node* m_pNode = nullptr;
};

TEST_F(BodyLink, RegistersWhileItLivesAndTakesItsBodyWithIt)
{
    // Made with `new` so that the test chooses the moment of deletion and can look at the manager
    // and the world afterwards.
    auto* info = new CircleBodyInfo(m_pNode, PhysicsCategory::Ball, PhysicsCategory::BallMoveMask);
    EXPECT_TRUE(isRegistered(info));
    BodyInfoManager::getIntance()->addBodyInfo(info);
    EXPECT_EQ(BodyInfoManager::getIntance()->getBodyInfos().count(info), 1u) << "a second insert changes nothing";

    info->initB2Body(m_pWorld, {64.0f, 96.0f});
    ASSERT_NE(info->getB2Body(), nullptr);
    EXPECT_EQ(BodyInfo::fromBody(info->getB2Body()), info) << "the body leads back to its link";
    EXPECT_EQ(info->getB2World(), m_pWorld);
    EXPECT_EQ(m_pWorld->GetBodyCount(), 1);

    delete info;
    EXPECT_FALSE(isRegistered(info));
    EXPECT_EQ(m_pWorld->GetBodyCount(), 0);
}

TEST_F(BodyLink, OutlivingItsWorldLeavesNoBodyToTouch)
{
    auto* info = new CircleBodyInfo(m_pNode, PhysicsCategory::Ball, PhysicsCategory::BallMoveMask);
    info->initB2Body(m_pWorld, {64.0f, 96.0f});
    info->setUpType(UpType::NodeDrivesBody);
    // The fixture holds the one lasting owner, so this destroys the world. The link must not share
    // ownership, or the world would live on and the two null checks below would fail.
    m_pWorld.reset();

    EXPECT_EQ(info->getB2Body(), nullptr);
    EXPECT_EQ(info->getB2World(), nullptr);
    m_pNode->setPosition({320.0f, 320.0f});
    // With body and world gone, each of these calls has to do nothing, and the node must keep the
    // position it was just given.
    info->updateB2BodyWithNode();
    info->updateNodeWithB2Body();
    info->setCategory(PhysicsCategory::Inert);
    EXPECT_EQ(m_pNode->getPosition(), engine::Vec2(320.0f, 320.0f));
    delete info; // the world's teardown freed the body: no double free
}

// A null world is accepted: no body is made, and both copy directions become empty calls.
TEST_F(BodyLink, AnEmptyWorldMakesNoBody)
{
    CircleBodyInfo info(m_pNode, PhysicsCategory::Ball, PhysicsCategory::BallMoveMask);
    info.initB2Body(nullptr, {0.0f, 0.0f});
    EXPECT_EQ(info.getB2Body(), nullptr);
    info.updateNodeWithB2Body();
    info.updateB2BodyWithNode();
}

TEST_F(BodyLink, CopiesPositionsAtThirtyTwoUnitsPerMetreWithTheAngleTurned)
{
    CircleBodyInfo info(m_pNode, PhysicsCategory::Ball, PhysicsCategory::BallMoveMask);
    info.initB2Body(m_pWorld, {0.0f, 0.0f});
    b2Body* body = info.getB2Body();

    // A quarter turn counter-clockwise in the world is -90 degrees (clockwise positive) on screen.
    body->SetTransform(b2Vec2(2.0f, 3.0f), b2_pi / 2.0f);
    info.updateNodeWithB2Body();
    // 2 m * 32 = 64 and 3 m * 32 = 96.
    EXPECT_FLOAT_EQ(m_pNode->getPosition().x, 64.0f);
    EXPECT_FLOAT_EQ(m_pNode->getPosition().y, 96.0f);
    EXPECT_NEAR(m_pNode->getRotation(), -90.0f, 1e-3f);

    m_pNode->setPosition({160.0f, 320.0f});
    m_pNode->setRotation(45.0f);
    info.updateB2BodyWithNode();
    // The way back divides: 160 / 32 = 5 m and 320 / 32 = 10 m. The 45 degrees clockwise become
    // minus a quarter of pi, as the world counts counter-clockwise.
    EXPECT_FLOAT_EQ(body->GetPosition().x, 5.0f);
    EXPECT_FLOAT_EQ(body->GetPosition().y, 10.0f);
    EXPECT_NEAR(body->GetAngle(), -b2_pi / 4.0f, 1e-5f);
}

TEST_F(BodyLink, WithoutANodeNothingIsCopied)
{
    CircleBodyInfo info(nullptr, PhysicsCategory::Ball, PhysicsCategory::BallMoveMask);
    info.initB2Body(m_pWorld, {64.0f, 64.0f});
    info.updateNodeWithB2Body();
    info.updateB2BodyWithNode();
    // The body stays at its start of 64 / 32 = 2 m, and once a node is set the same link begins to
    // copy.
    EXPECT_FLOAT_EQ(info.getB2Body()->GetPosition().x, 2.0f);

    info.initNode(m_pNode);
    info.updateNodeWithB2Body();
    EXPECT_FLOAT_EQ(m_pNode->getPosition().x, 64.0f);
}

TEST_F(BodyLink, FilterChangesReachEveryFixture)
{
    CircleBodyInfo info(m_pNode, PhysicsCategory::Inert, PhysicsCategory::BallInitMask);
    info.initB2Body(m_pWorld, {0.0f, 0.0f});
    const b2Filter firstFilter = info.getB2Body()->GetFixtureList()->GetFilterData();
    b2CircleShape second;
    second.m_radius = 0.5f;
    // A new fixture starts with Box2D's default filter, so it gets the first one's filter;
    // otherwise the mask check below would fail for it.
    info.getB2Body()->CreateFixture(&second, 1.0f)->SetFilterData(firstFilter);

    info.setCategory(PhysicsCategory::Ball);
    for (b2Fixture* f = info.getB2Body()->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        EXPECT_EQ(f->GetFilterData().categoryBits, PhysicsCategory::Ball);
        EXPECT_EQ(f->GetFilterData().maskBits, PhysicsCategory::BallInitMask) << "the mask stays";
    }
    info.setCategoryAndMask(PhysicsCategory::Ball, PhysicsCategory::BallFreeMoveMask);
    for (b2Fixture* f = info.getB2Body()->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        EXPECT_EQ(f->GetFilterData().maskBits, PhysicsCategory::BallFreeMoveMask);
    }
}

} // namespace
