/*
 * Follows a fired bullet from its start to the pool in a Box2D world and a scene. The body carries
 * the bullet upward while a sideways slide brings it onto its lane, and its picture, a separate
 * node in the play layer, shows where it is. Once the bullet is marked removable its picture is
 * hidden, and the next frame's pass destroys the body but keeps the bullet for another shot.
 * Positions are compared in scene units, 32 to one Box2D metre.
 */
#include "game/actors/BulletBase.h"

#include <gtest/gtest.h>

#include <vector>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include "engine/scene/Sprite.h"
#include "game/actors/BulletBodyInfo.h"
#include "tests/game/actors/RunStage.h"

namespace {

class BulletBaseTest : public velmora_test::RunStage
{
protected:
    BulletBase* fire(engine::Vec2 start, engine::Vec2 lane)
    {
        BulletBase* bullet = actors()->craeteBullet(m_pScene, world(), start, lane, 0);
        // The fatal ASSERT macros compile only in functions returning void, so a null bullet is
        // reported here and still handed back.
        EXPECT_NE(bullet, nullptr);
        return bullet;
    }

    // Needs a bullet whose initBody succeeded, since the body info is null before that.
    static b2Body* bodyOf(const BulletBase* bullet) { return bullet->getBodyInfo()->getB2Body(); }
};

TEST_F(BulletBaseTest, BodyIsAWeightlessBoxOfThePictureThatMeetsOnlyBallsAndBosses)
{
    BulletBase* bullet = fire(engine::Vec2(768.0f, 515.0f), engine::Vec2(768.0f, 0.0f));
    engine::Sprite* picture = bullet->getBulletPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getParent(), m_pScene) << "the picture lives in the play layer, not in the actor";
    EXPECT_EQ(picture->getLocalZOrder(), 10);
    b2Body* body = bodyOf(bullet);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetType(), b2_dynamicBody);
    // With no gravity the upward speed stays constant: 112.5 m/s times 32 is 3600 scene units a
    // second.
    EXPECT_FLOAT_EQ(body->GetGravityScale(), 0.0f);
    EXPECT_FALSE(body->IsBullet());
    EXPECT_FLOAT_EQ(body->GetLinearVelocity().y, 112.5f);
    const b2Fixture* fixture = body->GetFixtureList();
    EXPECT_EQ(fixture->GetFilterData().categoryBits, 16);
    // 130 is 128 + 2, so two category bits are accepted. With default group filtering Box2D needs
    // agreement from both sides: the other fixture's mask must also contain 16.
    EXPECT_EQ(fixture->GetFilterData().maskBits, 130);
    const auto* box = static_cast<const b2PolygonShape*>(fixture->GetShape());
    float halfWidth = 0.0f;
    // The box is centred on the body, so its largest vertex x is half its width in metres.
    for (int i = 0; i < box->m_count; ++i) {
        halfWidth = std::max(halfWidth, box->m_vertices[i].x);
    }
    EXPECT_NEAR(halfWidth * 32.0f, picture->getContentSize().width * 0.5f, 0.01f);
    EXPECT_GT(picture->getContentSize().width, 0.0f) << "the shipped bullet picture";
}

TEST_F(BulletBaseTest, SlidesOntoItsLaneIn30MsThenFliesStraightUp)
{
    BulletBase* bullet = fire(engine::Vec2(768.0f, 515.0f), engine::Vec2(778.0f, 0.0f));
    // The slide speed is the sideways distance over 0.03 s: 10 units give about 333 a second. One
    // frame covers 5.6 units and a second would reach 11.1, so the slide has to stop at the lane
    // for x to be exactly 778.
    EXPECT_NEAR(bullet->getSlideSpeed(), 10.0f / 0.03f, 0.01f);
    playFrames(3); // pending in the first pass, then two slides of 1/60 s
    const engine::Vec2 atLane = bullet->getBulletPicture()->getPosition();
    EXPECT_FLOAT_EQ(atLane.x, 778.0f);
    playFrames(6);
    const engine::Vec2 later = bullet->getBulletPicture()->getPosition();
    EXPECT_FLOAT_EQ(later.x, 778.0f);
    EXPECT_NEAR(later.y - atLane.y, 3600.0f * 6.0f / 60.0f, 1.0f);
}

TEST_F(BulletBaseTest, LeavingTheTopOfTheWindowSpendsItPast2148)
{
    BulletBase* bullet = fire(engine::Vec2(768.0f, 2100.0f), engine::Vec2(768.0f, 0.0f));
    // Each frame's pass judges the position that the previous physics step left.
    std::vector<float> judged;
    // The cap of 30 frames ends the loop even if the bullet is never spent.
    for (int frame = 0; frame < 30 && !bullet->getIsCanRemove(); ++frame) {
        judged.push_back(bullet->getBulletPicture()->getPositionY());
        playFrames(1);
    }
    ASSERT_TRUE(bullet->getIsCanRemove());
    // Guards the size() - 2 index below, which would wrap around for a shorter list. At 60 units a
    // frame the step after 2100 lands on 2160, already past the limit.
    ASSERT_GE(judged.size(), 2u);
    EXPECT_GT(judged.back(), 2148.0f) << "spent on the first position past 2148";
    EXPECT_LE(judged[judged.size() - 2], 2148.0f);
    EXPECT_FALSE(bullet->getBulletPicture()->isVisible());
}

TEST_F(BulletBaseTest, ASpentBulletLosesItsBodyAndWaitsHiddenForTheNextShotAndItsPictureGoesSoonAfterItLeaves)
{
    BulletBase* bullet = fire(engine::Vec2(768.0f, 515.0f), engine::Vec2(768.0f, 0.0f));
    playFrames(1);
    engine::Sprite* picture = bullet->getBulletPicture();
    // Held by the test so that its parent can still be read after the scene has let go of it; the
    // release at the end balances this.
    picture->retain();
    const int bodies = world()->GetBodyCount();
    bullet->setIsCanRemove(true);
    EXPECT_FALSE(picture->isVisible()) << "hidden at once";
    EXPECT_FALSE(actors()->getIsHaveBullet(bullet) && !bullet->getIsCanRemove());

    playFrames(1);
    EXPECT_EQ(world()->GetBodyCount(), bodies - 1) << "the body goes as the bullet is spent";
    EXPECT_FALSE(picture->isVisible());
    EXPECT_EQ(picture->getParent(), m_pScene);
    EXPECT_EQ(bullet->getParent(), m_pScene) << "the bullet waits in the pool";

    // Leaving the scene (the run ends) takes the picture soon after.
    bullet->removeFromParent();
    EXPECT_EQ(picture->getParent(), m_pScene);
    // Eight frames are about 0.13 s, just over the 0.1 s delay.
    playFrames(8);
    EXPECT_EQ(picture->getParent(), nullptr) << "removed 0.1 s after the bullet";
    picture->release();
}

TEST_F(BulletBaseTest, WithoutAParentNothingIsMade)
{
    BulletBase* bullet = BulletBase::create(0);
    ASSERT_NE(bullet, nullptr);
    EXPECT_FALSE(bullet->initBody(nullptr, world(), engine::Vec2(), engine::Vec2()));
    EXPECT_EQ(bullet->getBodyInfo(), nullptr);
}

TEST_F(BulletBaseTest, APooledBulletWaitsWithoutABodyAndComesBackFromItsNewStartWithANewOne)
{
    BulletBase* bullet = fire(engine::Vec2(768.0f, 515.0f), engine::Vec2(768.0f, 0.0f));
    // Counted with the bullet's own body included, so pooling must lower it by one and resetting
    // must bring it back to the same number.
    const int bodies = world()->GetBodyCount();
    bullet->setToPool();
    EXPECT_EQ(bullet->getBodyInfo()->getB2Body(), nullptr);
    EXPECT_EQ(world()->GetBodyCount(), bodies - 1);
    EXPECT_FALSE(bullet->getBulletPicture()->isVisible());

    bullet->resetBody(engine::Vec2(300.0f, 600.0f), engine::Vec2(320.0f, 0.0f));
    ASSERT_NE(bullet->getBodyInfo()->getB2Body(), nullptr);
    EXPECT_EQ(world()->GetBodyCount(), bodies);
    EXPECT_TRUE(bodyOf(bullet)->IsEnabled());
    EXPECT_TRUE(bodyOf(bullet)->IsAwake());
    // Contacts lead from a body back to its info, so the new body must be linked to the same info
    // object as the old one.
    EXPECT_EQ(BodyInfo::fromBody(bodyOf(bullet)), bullet->getBodyInfo());
    EXPECT_TRUE(bullet->getBulletPicture()->isVisible());
    EXPECT_NEAR(bodyOf(bullet)->GetPosition().x * 32.0f, 300.0f, 0.01f);
    EXPECT_NEAR(bodyOf(bullet)->GetPosition().y * 32.0f, 600.0f, 0.01f);
    EXPECT_FLOAT_EQ(bodyOf(bullet)->GetLinearVelocity().y, 112.5f);
    // Recomputed for the new shot: 320 - 300 is 20 units, over 0.03 s.
    EXPECT_FLOAT_EQ(bullet->getSlideSpeed(), 20.0f / 0.03f);
    EXPECT_FALSE(bullet->getIsCanRemove());
}

} // namespace
