/*
 * Checks what happens when actors meet in the physics world: bullets on balls and bosses, balls on
 * the vehicle, and props caught by it. Actors are made through the manager, moved on by `frame()`,
 * and judged by their life, dead flag or place in the pool. Several cases depend on timing,
 * because an actor can be hit or caught only from a certain state on.
 */
#include <gtest/gtest.h>

#include <box2d/b2_body.h>

#include "game/actors/BossBoxActor.h"
#include "game/actors/BulletBase.h"
#include "game/actors/HeroActor.h"
#include "game/actors/PropActor.h"
#include "game/actors/PropActorData.h"
#include "game/physics/BodyInfo.h"
#include "game/level/GameActorPool.h"
#include "tests/game/level/ActorRunFixture.h"

namespace {

class ContactRules : public velmora_test::ActorRun
{
protected:
    HeroActor* makeHero() { return manager().createHero(m_pParent, world(), {768.0f, 355.0f}); }

    // Passes the same point twice, so the bullet starts right on its target and needs no flight.
    BulletBase* fireAt(engine::Vec2 point)
    {
        return manager().craeteBullet(m_pParent, world(), point, point, 1);
    }
};

TEST_F(ContactRules, ABulletOverlappingABallHitsItOnceWithTheVehiclesAttack)
{
    HeroActor* hero = makeHero();
    ASSERT_NE(hero, nullptr);
    BoxActor* ball = makeBall(1000.0f);
    frame();
    frame(); // the ball is live and in "Move": it can be hit now

    BulletBase* bullet = fireAt(ball->getSpriteNode()->getPosition());
    ASSERT_NE(bullet, nullptr);
    // The manager lets go of a bullet that has hit, so the test holds a reference to be able to
    // examine it afterwards.
    bullet->retain();
    for (int i = 0; i < 3; ++i) {
        frame();
    }
    // The attack is cut to a whole number before it is taken off. Three frames of overlap must
    // cost it once, not three times.
    EXPECT_FLOAT_EQ(ball->getBoxActorData().getLife(), 1000.0f - static_cast<int>(hero->getAtkNum()));
    EXPECT_TRUE(bullet->getIsCanRemove() || bullet->getParent() == nullptr);
    EXPECT_FALSE(manager().getIsHaveBullet(bullet));
    bullet->release();
}

TEST_F(ContactRules, ABossThatHasNotStartedMovingCannotBeHit)
{
    makeHero();
    BoxActorData data = ballData(500.0f, {50.0f, 1200.0f});
    data.setEnemyID(1);
    data.setIsBoss(true);
    BossBoxActor* boss = manager().createBoss(m_pParent, world(), data);
    ASSERT_NE(boss, nullptr);
    BulletBase* bullet = fireAt({50.0f, 1200.0f});
    ASSERT_NE(bullet, nullptr);
    for (int i = 0; i < 3; ++i) {
        frame();
    }
    EXPECT_FLOAT_EQ(boss->getBoxActorData().getLife(), 500.0f);
    // The bullet is not used up either: it passes over the boss as if nothing were there.
    EXPECT_FALSE(bullet->getIsCanRemove());
}

// A ball of size 0 costs 0 + 1 = 1 life. Ten frames leave time for the contact to repeat, yet one
// life must remain.
TEST_F(ContactRules, ABallOnTheVehicleCostsItsSizePlusOneLivesAndTheProtectionAbsorbsTheRest)
{
    ruvo::Singleton<GamePlayData>::getIntance()->init(GamePlayData::Endless);
    HeroActor* hero = makeHero();
    ASSERT_NE(hero, nullptr);
    frame();
    BoxActorData data = ballData(1000.0f, {768.0f, 420.0f});
    data.initRangle(0);
    manager().createEnemy(m_pParent, world(), data);
    for (int i = 0; i < 10; ++i) {
        frame();
    }
    EXPECT_EQ(hero->getActorData()->getLife(), 1);
}

TEST_F(ContactRules, APropIsCaughtOnlyOnceItFallsAndOnlyOnce)
{
    HeroActor* hero = makeHero();
    ASSERT_NE(hero, nullptr);
    PropActorData data;
    data.position = {768.0f, 380.0f}; // on the vehicle from the start
    data.type = 4;
    PropActor* prop = manager().createProp(m_pParent, world(), data);
    ASSERT_NE(prop, nullptr);

    // While it grows its mask leaves the vehicle out.
    for (int i = 0; i < 15; ++i) {
        frame();
    }
    EXPECT_FALSE(prop->getIsDead());
    // The condition calls `frame()` itself, so the actors' world moves on with each poll.
    EXPECT_TRUE(velmora_test::stepUntil([&] {
        frame();
        return prop->getIsDead();
    }, 30));
    // One more frame lets the manager take the dead prop into the pool; a second catch would show
    // in the count.
    frame();
    EXPECT_EQ(manager().getGameActorPool()->getQueuedPropCount(), 1u) << "caught once, then pooled";
}

TEST_F(ContactRules, APropAtRestIsCaughtWhenTheVehicleIsDrivenOntoIt)
{
    HeroActor* hero = makeHero();
    ASSERT_NE(hero, nullptr);
    PropActorData data;
    data.position = {1300.0f, 900.0f}; // far from the vehicle: it falls and comes to rest on the floor
    data.type = 4;
    PropActor* prop = manager().createProp(m_pParent, world(), data);
    ASSERT_NE(prop, nullptr);
    b2Body* propBody = prop->getBodyInfo()->getB2Body();
    ASSERT_TRUE(velmora_test::stepUntil([&] {
        frame();
        return !propBody->IsAwake();
    }, 600)) << "the prop comes to rest and sleeps";
    for (int i = 0; i < 60; ++i) {
        frame(); // the vehicle stands still long enough to sleep too, were it allowed to
    }

    // Box2D updates a contact only if at least one of its bodies is awake. With the prop asleep, a
    // vehicle that had fallen asleep as well would arrive on it without a catch, so the vehicle's
    // body must stay awake.
    hero->moveTo({1300.0f, 355.0f});
    EXPECT_TRUE(velmora_test::stepUntil([&] {
        frame();
        return prop->getIsDead();
    }, 600)) << "parked on the resting prop, the vehicle catches it";
}

} // namespace
