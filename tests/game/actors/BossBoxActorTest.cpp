#include "game/actors/BossBoxActor0.h"
#include "game/actors/BossBoxActor1.h"
#include "game/actors/BossBoxActor2.h"
#include "game/actors/BossBoxActor3.h"
#include "game/actors/BossBoxActor4.h"
#include "game/actors/BossBoxActor5.h"
#include "game/actors/BossBoxActor6.h"
#include "game/actors/BossBoxActorBodyInfo.h"
#include "game/actors/BoxActor.h"
#include "game/physics/PhysicsCategory.h"
#include "tests/game/actors/BossFixture.h"

#include <box2d/box2d.h>

namespace velmora_test {
namespace {

using BossBoxActorTest = BossFixture;

template <class Kind> bool isKind(BossBoxActor* boss)
{
    return dynamic_cast<Kind*>(boss) != nullptr;
}

TEST_F(BossBoxActorTest, EnemyIdPicksTheKindAndEveryIdFromSevenUpIsTheSlowingBoss)
{
    const struct
    {
        int enemyId;
        bool (*check)(BossBoxActor*);
    } cases[] = {
        {1, &isKind<BossBoxActor0>}, {2, &isKind<BossBoxActor1>}, {3, &isKind<BossBoxActor2>},
        {4, &isKind<BossBoxActor3>}, {5, &isKind<BossBoxActor4>}, {6, &isKind<BossBoxActor5>},
        {7, &isKind<BossBoxActor6>}, {9, &isKind<BossBoxActor6>},
    };
    for (const auto& c : cases) {
        BossBoxActor* boss = makeBoss(c.enemyId, 100.0f);
        ASSERT_NE(boss, nullptr) << "enemy id " << c.enemyId;
        EXPECT_TRUE(c.check(boss)) << "enemy id " << c.enemyId;
        EXPECT_TRUE(manager().getIsHaveBoss(boss));
    }
}

TEST_F(BossBoxActorTest, ABossIsDrawnThreeHundredHighPerSizeClassWithAMatchingDisc)
{
    for (int sizeClass : {0, 1, 2}) {
        BoxActorData data = bossData(1, 100.0f);
        data.initRangle(sizeClass);
        BossBoxActor* boss = manager().createBoss(m_pLayer, m_pPhysical->getPhysicalWorld(), data);
        ASSERT_NE(boss, nullptr);
        engine::Sprite* picture = boss->getSpriteNode();
        const float drawnHeight = picture->getContentSize().height * picture->getScale();
        EXPECT_NEAR(drawnHeight, 300.0f * static_cast<float>(sizeClass + 1), 0.01f);
        EXPECT_EQ(picture->getParent(), m_pLayer);
        EXPECT_EQ(picture->getLocalZOrder(), 200);
        const b2Shape* disc = boss->getBodyInfo()->getB2Body()->GetFixtureList()->GetShape();
        EXPECT_NEAR(disc->m_radius * 32.0f, 250.0f * picture->getScale(), 0.01f);
        EXPECT_EQ(categoryOf(boss), PhysicsCategory::Inert);
    }
}

TEST_F(BossBoxActorTest, TheBossBecomesHittableOnItsSecondUpdateAndSpinsClockwise)
{
    BossBoxActor* boss = makeBoss(2, 100.0f);
    frame();
    EXPECT_EQ(boss->getStateManager()->getNowState()->getStateName(), "InitMove");
    EXPECT_EQ(categoryOf(boss), PhysicsCategory::Inert);
    frame();
    EXPECT_EQ(boss->getStateManager()->getNowState()->getStateName(), "Move");
    EXPECT_EQ(categoryOf(boss), PhysicsCategory::Boss);
    frame();
    EXPECT_EQ(boss->getStateManager()->getNowState()->getStateName(), "FreeMove");

    // Angle speed +1 rad/s turns the picture by -57.3 degrees a second, kept within 0 … 360.
    const float before = boss->getSpriteNode()->getRotation();
    frame(30);
    float turned = before - boss->getSpriteNode()->getRotation();
    if (turned < 0.0f) {
        turned += 360.0f;
    }
    EXPECT_NEAR(turned, 57.29578f * 0.5f, 0.5f);
}

TEST_F(BossBoxActorTest, BulletsPassAnEnteringBossAndAreSpentOnAHittableOne)
{
    // At the very left edge the boss stays in "InitMove", inert.
    BoxActorData data = bossData(2, 1000.0f);
    data.setPlaceInitPoint(engine::Vec2(5.0f, 1200.0f));
    BossBoxActor* boss = manager().createBoss(m_pLayer, m_pPhysical->getPhysicalWorld(), data);
    manager().craeteBullet(m_pLayer, m_pPhysical->getPhysicalWorld(), engine::Vec2(5.0f, 700.0f),
                           engine::Vec2(5.0f, 700.0f), 1);
    frame(90);
    EXPECT_EQ(boss->getStateManager()->getNowState()->getStateName(), "InitMove");
    EXPECT_FLOAT_EQ(boss->getBoxActorData().getLife(), 1000.0f);

    boss->getSpriteNode()->setPosition(engine::Vec2(768.0f, 1200.0f));
    enterFreeMove(boss);
    manager().craeteBullet(m_pLayer, m_pPhysical->getPhysicalWorld(), engine::Vec2(768.0f, 700.0f),
                           engine::Vec2(768.0f, 700.0f), 1);
    ASSERT_TRUE(stepUntil(
        [&] {
            frame();
            return boss->getBoxActorData().getLife() < 1000.0f;
        },
        120));
    EXPECT_FLOAT_EQ(boss->getBoxActorData().getLife(), 1000.0f - bulletDamage());
}

TEST_F(BossBoxActorTest, AKillingHitStoresZeroHidesTheBossAndQueuesDeath)
{
    const float damage = bulletDamage();
    BossBoxActor* boss = makeBoss(2, damage * 1.25f);
    enterFreeMove(boss);
    boss->attacted(engine::Vec2(768.0f, 1400.0f));
    EXPECT_NEAR(boss->getBoxActorData().getLife(), damage * 0.25f, 1e-4f);
    EXPECT_FALSE(boss->getIsDead());

    boss->attacted(engine::Vec2(768.0f, 1400.0f));
    EXPECT_FLOAT_EQ(boss->getBoxActorData().getLife(), 0.0f);
    EXPECT_TRUE(boss->getIsDead());
    EXPECT_FALSE(boss->getSpriteNode()->isVisible());
    EXPECT_EQ(boss->getStateManager()->getNewState()->getStateName(), "Dead");

    // Hits on a dying boss change nothing.
    boss->attacted(engine::Vec2(768.0f, 1400.0f));
    EXPECT_FLOAT_EQ(boss->getBoxActorData().getLife(), 0.0f);
}

TEST_F(BossBoxActorTest, TheSixthQuickHitReusesTheFirstHitEffect)
{
    BossBoxActor* boss = makeBoss(2, 1.0e6f);
    enterFreeMove(boss);
    auto effectsOnLayer = [&] {
        std::vector<engine::Node*> effects;
        for (engine::Node* child : m_pLayer->getChildren()) {
            if (child->getLocalZOrder() == 60) {
                effects.push_back(child);
            }
        }
        return effects;
    };
    for (int hit = 0; hit < 5; ++hit) {
        boss->attacted(engine::Vec2(700.0f + 10.0f * static_cast<float>(hit), 1500.0f));
    }
    const std::vector<engine::Node*> five = effectsOnLayer();
    ASSERT_EQ(five.size(), 5u);
    const engine::Node* first = five.front();
    EXPECT_FLOAT_EQ(first->getPositionY(), 1500.0f - 136.0f);

    boss->attacted(engine::Vec2(900.0f, 1600.0f));
    const std::vector<engine::Node*> six = effectsOnLayer();
    EXPECT_EQ(six.size(), 5u);
    EXPECT_FLOAT_EQ(first->getPositionX(), 900.0f);
    EXPECT_FLOAT_EQ(first->getPositionY(), 1600.0f - 136.0f);
    EXPECT_NE(first->getActionByTag(BossBoxActor::kHitEffectActionTag), nullptr);
}

TEST_F(BossBoxActorTest, ADeadBossWaitsForTheLastBallThenLeavesWithItsBody)
{
    BossBoxActor* boss = makeBoss(2, 1.0f);
    BoxActorData ball;
    ball.initLife(50.0f);
    ball.setEnemyID(5);
    ball.setPlaceInitPoint(engine::Vec2(768.0f, 1000.0f));
    manager().createEnemy(m_pLayer, m_pPhysical->getPhysicalWorld(), ball);
    // A pooled ball keeps its body; the boss's goes with it.
    const int bodiesWithBoss = m_pPhysical->getPhysicalWorld()->GetBodyCount();
    enterFreeMove(boss);
    boss->attacted(engine::Vec2(768.0f, 1500.0f));
    frame(2);
    ASSERT_EQ(boss->getStateManager()->getNowState()->getStateName(), "Dead");
    EXPECT_EQ(categoryOf(boss), PhysicsCategory::Inert);

    // The explosion bombs every ball; the boss stays, invisible, until they are gone.
    ASSERT_TRUE(stepUntil(
        [&] {
            EXPECT_TRUE(manager().getIsHaveBoss(boss));
            EXPECT_FALSE(boss->getIsCanRemove());
            frame();
            return manager().getBoxCount() == 0;
        },
        600));
    ASSERT_TRUE(stepUntil(
        [&] {
            frame();
            return !manager().getIsHaveBoss(boss);
        },
        10));
    EXPECT_EQ(m_pPhysical->getPhysicalWorld()->GetBodyCount(), bodiesWithBoss - 1);
}

} // namespace
} // namespace velmora_test
