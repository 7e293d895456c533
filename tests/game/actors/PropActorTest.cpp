/*
 * Follows a prop through its life: it grows while floating, falls under gravity, and is either
 * caught or comes to rest on the floor. Some tests call the catch directly, while one puts a real
 * vehicle underneath and lets the physics contact do it. A caught prop is marked removable, then
 * swept into a pool and handed out again, so the tests also check that its picture, body and flags
 * start afresh.
 */
#include "game/actors/PropActor.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <gtest/gtest.h>

#include <string>

#include "game/actors/HeroActor.h"
#include "game/physics/BodyInfo.h"
#include "game/physics/PhysicsCategory.h"
#include "tests/game/actors/ActorWorld.h"

namespace {

using velmora_test::ActorWorld;

PropActorData propData(int type, engine::Vec2 position = engine::Vec2(700.0f, 1200.0f),
                       engine::Vec2 impulse = engine::Vec2(0.0f, 0.0f))
{
    PropActorData data;
    data.type = type;
    data.position = position;
    data.impulse = impulse;
    return data;
}

// Gives the state that is running, which trails a requested one by a frame; getNewState shows the
// request. Before a first state runs the result is an empty string.
std::string stateOf(const PropActor* prop)
{
    const ruvo::State* state = prop->getStateManager()->getNowState();
    return state != nullptr ? state->getStateName() : std::string();
}

class PropTest : public ActorWorld
{
protected:
    PropActor* makeProp(const PropActorData& data)
    {
        PropActor* prop = manager()->createProp(m_pParent, world(), data);
        EXPECT_NE(prop, nullptr);
        // The expectation above does not stop the function, so a null prop has to be kept from the
        // call below.
        if (prop != nullptr) {
            prop->setUserData(&builder());
        }
        return prop;
    }

    static b2Body* bodyOf(PropActor* prop) { return prop->getBodyInfo()->getB2Body(); }

    /// Frames until the prop has grown and begun to fall.
    void growUp(PropActor* prop) { ASSERT_TRUE(frameUntil([&] { return stateOf(prop) == "Move"; }, 40)); }
};

TEST_F(PropTest, IsMadeFloatingAndMeetsOnlyTheFrame)
{
    PropActor* prop = makeProp(propData(1));
    engine::Sprite* picture = prop->getSpriteNode();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getParent(), m_pParent);
    EXPECT_EQ(picture->getLocalZOrder(), 60);
    EXPECT_FLOAT_EQ(picture->getScale(), 0.1f);
    EXPECT_GT(picture->getContentSize().width, 0.0f) << "ui/Skills/endless-props-ice.png";

    b2Body* body = bodyOf(prop);
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->IsFixedRotation());
    EXPECT_FLOAT_EQ(body->GetFixtureList()->GetShape()->m_radius, 20.0f / 32.0f);
    // Without gravity the prop hangs in place while it grows.
    EXPECT_FLOAT_EQ(body->GetGravityScale(), 0.0f);
    EXPECT_EQ(filterOf(body).categoryBits, PhysicsCategory::Prop);
    EXPECT_EQ(filterOf(body).maskBits, PhysicsCategory::PropInitMask);
}

TEST_F(PropTest, GrowsForEighteenFramesThenFallsWithItsPush)
{
    PropActor* prop = makeProp(propData(2, engine::Vec2(700.0f, 1200.0f), engine::Vec2(64.0f, 96.0f)));
    frame(); // joins the live set
    // The scale goes from 0.1 to 1.0 in 18 frames, which is 0.05 a frame.
    frames(18);
    EXPECT_NEAR(prop->getSpriteNode()->getScale(), 1.0f, 1e-4f) << "18 growth frames";
    EXPECT_EQ(prop->getStateManager()->getNewState()->getStateName(), "InitMove");
    frame();
    EXPECT_FLOAT_EQ(prop->getSpriteNode()->getScale(), 1.0f);
    EXPECT_EQ(prop->getStateManager()->getNewState()->getStateName(), "Move") << "the 19th switches";
    frame();
    ASSERT_EQ(stateOf(prop), "Move");

    b2Body* body = bodyOf(prop);
    EXPECT_EQ(filterOf(body).maskBits, PhysicsCategory::PropMoveMask);
    EXPECT_FLOAT_EQ(body->GetGravityScale(), 1.0f);
    const float mass = body->GetMass();
    frame();
    // The push is divided by 32 for the physics world, so (64, 96) becomes (2, 3), and the mass
    // turns it into a velocity.
    EXPECT_NEAR(body->GetLinearVelocity().x, 2.0f / mass, 0.01f);
    EXPECT_LT(body->GetLinearVelocity().y, 3.0f / mass) << "gravity pulls it down";
}

TEST_F(PropTest, CaughtOnceThenPooledAndCaughtAgain)
{
    PropActor* prop = makeProp(propData(4));
    frame();
    growUp(prop);
    prop->collionProp();
    // A second catch before the next frame must end the same way as a single one.
    prop->collionProp();
    frame();
    EXPECT_TRUE(prop->getIsDead());
    EXPECT_TRUE(prop->getIsCanRemove());
    EXPECT_FALSE(prop->getSpriteNode()->isVisible());
    EXPECT_FALSE(bodyOf(prop)->IsEnabled());
    EXPECT_EQ(prop->getBodyInfo()->getUpType(), UpType::None);
    frame(); // the sweep pools it

    PropActor* again = makeProp(propData(3, engine::Vec2(400.0f, 1500.0f)));
    // The same pointer proves the reuse, so what the catch changed has to be undone: the flags,
    // the hidden picture and the disabled body. Scale, gravity and mask must also return to their
    // growing values.
    ASSERT_EQ(again, prop);
    EXPECT_FALSE(again->getIsDead());
    EXPECT_FALSE(again->getIsCanRemove());
    EXPECT_TRUE(again->getSpriteNode()->isVisible());
    EXPECT_FLOAT_EQ(again->getSpriteNode()->getScale(), 0.1f);
    EXPECT_TRUE(bodyOf(again)->IsEnabled());
    EXPECT_FLOAT_EQ(bodyOf(again)->GetGravityScale(), 0.0f);
    EXPECT_EQ(filterOf(bodyOf(again)).maskBits, PhysicsCategory::PropInitMask);
    EXPECT_FLOAT_EQ(bodyOf(again)->GetPosition().x, 400.0f / 32.0f);
    // The reused prop has to join the live set again before it can grow.
    frame();
    growUp(again);
    again->collionProp();
    frame();
    EXPECT_TRUE(again->getIsCanRemove());
}

TEST_F(PropTest, RestsOnTheFloorWhenNotCaught)
{
    PropActor* prop = makeProp(propData(1, engine::Vec2(700.0f, 900.0f)));
    frames(300);
    EXPECT_EQ(stateOf(prop), "Move");
    // The centre rests one radius, 20 units, above the floor; the tolerance allows for the
    // solver's small overlap.
    EXPECT_NEAR(prop->getSpriteNode()->getPositionY(), velmora_test::kFloorY + 20.0f, 3.0f);
    EXPECT_FALSE(prop->getIsDead());
}

TEST_F(PropTest, TheVehicleCatchesItOnlyOnceItFalls)
{
    HeroActor* hero = manager()->createHero(m_pParent, world(), engine::Vec2(700.0f, 500.0f));
    ASSERT_NE(hero, nullptr);
    // Made right on the vehicle: while it grows it cannot be caught.
    PropActor* prop = makeProp(propData(2, engine::Vec2(700.0f, 520.0f)));
    // Ten frames are well within the 18 of growth, so the overlap with the vehicle must have no
    // effect yet.
    frames(10);
    EXPECT_EQ(stateOf(prop), "InitMove");
    EXPECT_FALSE(prop->getIsDead());
    ASSERT_TRUE(frameUntil([&] { return prop->getIsDead(); }, 60));
    EXPECT_TRUE(prop->getIsCanRemove());
}

TEST_F(PropTest, UnknownTypeKeepsAnEmptyPicture)
{
    PropActor* prop = makeProp(propData(9));
    ASSERT_NE(prop->getSpriteNode(), nullptr);
    EXPECT_STREQ(PropActor::getPropFile(9), "");
    // Long enough to reach "Move", about 21 frames after creation, so the catch is tried on a
    // falling prop.
    frames(25);
    prop->collionProp();
    frame();
    EXPECT_TRUE(prop->getIsCanRemove());
}

} // namespace
