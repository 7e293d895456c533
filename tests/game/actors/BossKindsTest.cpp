/*
 * Runs bosses frame by frame and checks their timed skills against the clock, then the boss that
 * splits in two. The skill tests write a config row, make the boss with a builder attached, bring
 * it to "FreeMove" and step to moments just before and after each expected change. Times therefore
 * count from the entry into "FreeMove". The config table belongs to a singleton, so the fixture
 * saves and restores it around each test. The split test uses the plain fixture and drives the
 * boss through hits instead.
 */
#include "game/actors/BossBoxActor1.h"
#include "game/actors/BossBoxActor2.h"
#include "game/actors/BossBoxActor3.h"
#include "game/actors/BossBoxActor5.h"
#include "game/actors/BossBoxActor6.h"
#include "game/actors/BossBoxActorBodyInfo.h"
#include "game/actors/BossBuffManager.h"
#include "game/actors/HeroActor.h"
#include "game/actors/SatelliteBodyInfo.h"
#include "game/actors/SatelliteBoxActor.h"
#include "game/level/GameLevelBuilder.h"
#include "game/physics/PhysicsCategory.h"
#include "tests/game/actors/BossFixture.h"

#include <box2d/box2d.h>
#include <cmath>
#include <map>
#include <memory>

namespace velmora_test {
namespace {

/// Boss kinds with a level builder that has no play layer: the buff manager is real, nothing is
/// shown, no ball is thrown. BossConfig rows are set for each test and restored afterwards.
class BossKindsTest : public BossFixture
{
protected:
    // The base set-up comes first because it loads the tables that are copied here.
    void SetUp() override
    {
        BossFixture::SetUp();
        m_pBuilder = std::make_unique<GameLevelBuilder>(nullptr);
        m_pSavedBossTable.reset(bossTable()->copy());
    }
    // The table outlives the test, so rows written by setBossRow would otherwise leak into later
    // tests.
    void TearDown() override
    {
        ruvo::ConfigFile* table = bossTable();
        // The loop walks a copy of the map, because deleteTable changes the table's own map during
        // the loop.
        for (const auto& row : std::map<std::string, ruvo::ConfigTable*>(table->getAllTables())) {
            table->deleteTable(row.first);
        }
        for (const auto& row : m_pSavedBossTable->getAllTables()) {
            // Copies go in, so the live table does not share row objects with the saved one, which
            // is destroyed with the fixture.
            table->setTable(row.first, row.second->copy());
        }
        // The actors go before the builder, since bosses hold a raw pointer to it as user data.
        BossFixture::TearDown();
        m_pBuilder.reset();
    }

    static ruvo::ConfigFile* bossTable() { return ruvo::Singleton<GameData>::getIntance()->getBossConfig(); }
    // Dropping the old row first leaves just these three columns. The two parameters differ by
    // kind: param1 is the shield's length for enemy 1 but the picture's scale for enemy 4, whose
    // length is param2. Call it before making the boss.
    static void setBossRow(int enemyId, float cd, float param1, float param2)
    {
        bossTable()->deleteTable(std::to_string(enemyId));
        bossTable()->setFloat(enemyId, "cd", cd);
        bossTable()->setFloat(enemyId, "param1", param1);
        bossTable()->setFloat(enemyId, "param2", param2);
    }
    // The builder is attached before any frame runs, so the boss's first update already finds it.
    BossBoxActor* makeBuilderBoss(int enemyId, float life)
    {
        BossBoxActor* boss = makeBoss(enemyId, life);
        boss->setUserData(m_pBuilder.get());
        return boss;
    }
    BossBuffManager* buffs() { return m_pBuilder->getBuffManager(); }
    HeroActor* makeHero(engine::Vec2 at)
    {
        return manager().createHero(m_pLayer, m_pPhysical->getPhysicalWorld(), at);
    }
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not lose
    // one: 2.9 s gives 174 frames.
    static int seconds(float s) { return static_cast<int>(s * 60.0f + 0.5f); }

    std::unique_ptr<GameLevelBuilder> m_pBuilder;
    std::unique_ptr<ruvo::ConfigFile> m_pSavedBossTable;
};

// With a pause of 3 s and a length of 2 s the shield is up from 3 s to 5 s, and again from 8 s.
// The steps land at 2.9, 3.1, 5.1, 7.9 and 8.3 s, one on either side of each change.
TEST_F(BossKindsTest, AShieldBossIsHittableForItsPauseThenShieldedForItsLength)
{
    setBossRow(1, 3.0f, 2.0f, 0.0f);
    BossBoxActor* boss = makeBuilderBoss(1, 1.0e6f);
    enterFreeMove(boss);
    // This probe really hits the boss; the life of 1.0e6 keeps it alive through the repeated
    // calls.
    auto hitChanges = [&] {
        const float before = boss->getBoxActorData().getLife();
        boss->attacted(engine::Vec2(768.0f, 1500.0f));
        return boss->getBoxActorData().getLife() < before;
    };
    auto shield = [&] { return boss->getChildByName("ProtectedSprite"); };

    frame(seconds(2.9f));
    EXPECT_TRUE(hitChanges());
    EXPECT_FALSE(buffs()->getIsBuff(BossBuffProtect));
    frame(seconds(0.2f));
    EXPECT_TRUE(buffs()->getIsBuff(BossBuffProtect));
    ASSERT_NE(shield(), nullptr);
    EXPECT_TRUE(shield()->isVisible());
    EXPECT_FALSE(hitChanges());
    frame(seconds(2.0f));
    EXPECT_FALSE(buffs()->getIsBuff(BossBuffProtect));
    EXPECT_FALSE(shield()->isVisible());
    EXPECT_TRUE(hitChanges());
    // The next use comes after another full pause.
    frame(seconds(2.8f));
    EXPECT_FALSE(buffs()->getIsBuff(BossBuffProtect));
    frame(seconds(0.4f));
    EXPECT_TRUE(buffs()->getIsBuff(BossBuffProtect));
}

TEST_F(BossKindsTest, ADashSweepsToTheEdgesForFiveLegsAndItsPauseStartsAfterwards)
{
    setBossRow(2, 1.0f, 1.0f, 0.0f);
    BossBoxActor* boss = makeBuilderBoss(2, 1.0e6f);
    enterFreeMove(boss);
    auto x = [&] { return boss->getSpriteNode()->getPositionX(); };
    frame(seconds(1.05f));
    EXPECT_TRUE(buffs()->getIsBuff(BossBuffMove));
    const int sweepStart = static_cast<int>(director().getFrameCount());
    // Each sweep goes to an edge (x 0 or 1536 at random) and back.
    bool leftCentre = false;
    // The boss is back at the centre when the sweep is over, so the end position cannot prove that
    // it moved. The flag latches any excursion beyond 100 pixels while 5.1 s, or 306 frames, go
    // by.
    ASSERT_TRUE(stepUntil(
        [&] {
            frame();
            leftCentre = leftCentre || std::abs(x() - 768.0f) > 100.0f;
            return static_cast<int>(director().getFrameCount()) - sweepStart > seconds(5.1f);
        },
        400));
    EXPECT_NEAR(x(), 768.0f, 0.5f);
    // The body is measured in units of 32 pixels and has to have followed the picture.
    EXPECT_NEAR(boss->getBodyInfo()->getB2Body()->GetPosition().x * 32.0f, 768.0f, 1.0f);
    // The pause only counts after the sweep: nothing moves for the next second.
    frame(seconds(0.9f));
    EXPECT_NEAR(x(), 768.0f, 0.5f);
    EXPECT_TRUE(leftCentre);
}

TEST_F(BossKindsTest, AShrinkingBossShrinksItsPictureAndDiscAndGrowsBack)
{
    setBossRow(4, 1.0f, 0.3f, 2.0f);
    BossBoxActor* boss = makeBuilderBoss(4, 1.0e6f);
    enterFreeMove(boss);
    const float scale = boss->getSpriteNode()->getScale();
    // The shape pointer is kept for the whole test, so the radius has to change in place; a
    // rebuilt fixture would leave it dangling.
    const b2Shape* disc = boss->getBodyInfo()->getB2Body()->GetFixtureList()->GetShape();
    const float radius = disc->m_radius;
    frame(seconds(1.2f));
    EXPECT_TRUE(buffs()->getIsBuff(BossBuffSmall));
    EXPECT_FLOAT_EQ(boss->getSpriteNode()->getScale(), 0.3f);
    // The disc shrinks much further than the picture: to a twentieth of its radius, against a
    // picture scale of 0.3.
    EXPECT_NEAR(disc->m_radius, radius * 0.05f, 1e-5f);
    frame(seconds(2.0f));
    EXPECT_NEAR(disc->m_radius, radius, 1e-4f);
    EXPECT_FLOAT_EQ(boss->getSpriteNode()->getScale(), scale);
    // The shrink indicator stays up until the boss dies.
    EXPECT_TRUE(buffs()->getIsBuff(BossBuffSmall));
}

// A pause of 8 s and a length of 4 s make the vehicle big from 8 s to 12 s and again from 20 s.
// The steps add up to 7.9, 8.1, 11.9, 12.2, 19.7 and 20.3 s.
TEST_F(BossKindsTest, ABigVehicleBossEnlargesTheVehicleForItsLengthEveryPausePlusLength)
{
    setBossRow(5, 8.0f, 0.0f, 4.0f);
    HeroActor* hero = makeHero(engine::Vec2(768.0f, 355.0f));
    BossBoxActor* boss = makeBuilderBoss(5, 1.0e6f);
    enterFreeMove(boss);
    frame(seconds(7.9f));
    EXPECT_FALSE(hero->getIsChangleBig());
    frame(seconds(0.2f));
    EXPECT_TRUE(hero->getIsChangleBig());
    frame(seconds(3.8f));
    EXPECT_TRUE(hero->getIsChangleBig());
    frame(seconds(0.3f));
    EXPECT_FALSE(hero->getIsChangleBig());
    frame(seconds(7.5f));
    EXPECT_FALSE(hero->getIsChangleBig());
    frame(seconds(0.6f));
    EXPECT_TRUE(hero->getIsChangleBig());
}

TEST_F(BossKindsTest, EnemyIdNineSlowsTheVehicleByItsOwnRowAndDeathRestoresFullSpeed)
{
    setBossRow(9, 1.0f, 0.4f, 10.0f);
    HeroActor* hero = makeHero(engine::Vec2(768.0f, 355.0f));
    // Half a bullet's damage as life means that a single hit kills.
    BossBoxActor* boss = makeBuilderBoss(9, bulletDamage() * 0.5f);
    ASSERT_NE(dynamic_cast<BossBoxActor6*>(boss), nullptr);
    enterFreeMove(boss);
    frame(seconds(1.2f));
    EXPECT_FLOAT_EQ(hero->getSpeedScale(), 0.4f);
    EXPECT_TRUE(buffs()->getIsBuff(BossBuffSlow));

    // The slow lasts 10 s and began about a second in, so full speed after two more frames comes
    // from the death and not from the skill running out.
    boss->attacted(engine::Vec2(768.0f, 1500.0f));
    frame(2);
    EXPECT_FLOAT_EQ(hero->getSpeedScale(), 1.0f);
    EXPECT_FALSE(buffs()->getIsBuff(BossBuffSlow));
}

TEST_F(BossKindsTest, SatellitesStampDownBothColumnsAndARunIsNotRestartedBeforeItEnds)
{
    // Uses of 9 s with pauses of 0.2 s: the second use comes while the 9.7 s run still goes.
    setBossRow(6, 0.2f, 9.0f, 0.0f);
    auto* boss = dynamic_cast<BossBoxActor5*>(makeBuilderBoss(6, 1.0e6f));
    ASSERT_NE(boss, nullptr);
    enterFreeMove(boss);
    // The first use comes at 0.2 s, so the run is about 0.05 s old here.
    frame(seconds(0.25f));
    SatelliteBoxActor* left = boss->getLeftSatellite();
    SatelliteBoxActor* right = boss->getRightSatellite();
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_TRUE(buffs()->getIsBuff(BossBuffSatellite));
    EXPECT_TRUE(left->getIsClockwise());
    EXPECT_FALSE(right->getIsClockwise());
    const b2Filter filter = left->getBodyInfo()->getB2Body()->GetFixtureList()->GetFilterData();
    EXPECT_EQ(filter.categoryBits, PhysicsCategory::Boss);
    // Together with the category above, this mask restricts the satellite's contacts to the
    // vehicle.
    EXPECT_EQ(filter.maskBits, PhysicsCategory::Hero);

    // 0.5 s to the high point, 2 s wait, 0.2 s down.
    frame(seconds(1.0f));
    EXPECT_NEAR(left->getPositionX(), 160.0f, 0.5f);
    EXPECT_NEAR(right->getPositionX(), 1536.0f - 160.0f, 0.5f);
    EXPECT_NEAR(left->getPositionY(), 1536.0f, 0.5f);
    // This is 2.95 s after entry and 2.75 s into the run, just past the 2.7 s that climb, wait and
    // drop take.
    frame(seconds(1.7f));
    EXPECT_NEAR(left->getPositionY(), 150.0f, 0.5f);
    EXPECT_NEAR(right->getPositionY(), 150.0f, 0.5f);
    EXPECT_NEAR(left->getBodyInfo()->getB2Body()->GetPosition().y * 32.0f, 150.0f, 1.0f);

    // The second use (9.2 s into the run) finds it going, so once it ends at 9.7 s nothing runs.
    frame(seconds(7.25f));
    EXPECT_EQ(left->getActionByTag(BossBoxActor5::kSatelliteRunTag), nullptr);
    EXPECT_EQ(right->getActionByTag(BossBoxActor5::kSatelliteRunTag), nullptr);
    EXPECT_FALSE(left->isVisible());
    EXPECT_NEAR(left->getPositionX(), 768.0f, 0.5f);
    // The third use (18.4 s into the first run) starts both again from the boss.
    frame(seconds(0.1f));
    EXPECT_EQ(left->getActionByTag(BossBoxActor5::kSatelliteRunTag), nullptr);
    // Now 18.8 s have passed since entry, 18.6 s into the first run, so the use at 18.4 s has
    // taken effect.
    frame(seconds(8.5f));
    EXPECT_NE(left->getActionByTag(BossBoxActor5::kSatelliteRunTag), nullptr);
    EXPECT_NE(right->getActionByTag(BossBoxActor5::kSatelliteRunTag), nullptr);
    // The satellite is kept and used again for the new run.
    EXPECT_EQ(boss->getLeftSatellite(), left);
}

TEST_F(BossKindsTest, ASatelliteComingDownOnTheVehicleHurtsIt)
{
    setBossRow(6, 0.0f, 9.0f, 0.0f);
    // The vehicle stands at x 160, the column where the left satellite comes down. The first drop
    // ends 2.7 s into the run, inside the 4 s limit.
    HeroActor* hero = makeHero(engine::Vec2(160.0f, 355.0f));
    const int lives = hero->getActorData()->getLife();
    BossBoxActor* boss = makeBuilderBoss(6, 1.0e6f);
    enterFreeMove(boss);
    EXPECT_TRUE(stepUntil(
        [&] {
            frame();
            return hero->getActorData()->getLife() < lives;
        },
        seconds(4.0f)));
}

} // namespace
} // namespace velmora_test

namespace velmora_test {
namespace {

using SplitBossTest = BossFixture;

// A boss without a state manager, or without a current state, counts as not being in the state, so
// this can be polled at any time.
bool isIn(BossBoxActor* boss, const char* state)
{
    const ruvo::State* now =
        boss->getStateManager() != nullptr ? boss->getStateManager()->getNowState() : nullptr;
    return now != nullptr && now->getStateName() == state;
}

TEST_F(SplitBossTest, TheWholeBossSplitsIntoTwoHalvesThatShareOneLifeAndDieTogether)
{
    const float damage = bulletDamage();
    // Three bullets' worth of life is emptied twice: once by hits on the whole boss, then, after
    // the refill, by hits shared between the halves.
    auto* whole = dynamic_cast<BossBoxActor2*>(makeBoss(3, damage * 3.0f));
    ASSERT_NE(whole, nullptr);
    // This ball is a witness: it must survive the first death and be gone after the last one.
    BoxActorData ball;
    ball.initLife(50.0f);
    ball.setEnemyID(5);
    ball.setPlaceInitPoint(engine::Vec2(768.0f, 1000.0f));
    manager().createEnemy(m_pLayer, m_pPhysical->getPhysicalWorld(), ball);
    enterFreeMove(whole);
    // No frame runs between the hits; the death is acted on in the update that follows.
    for (int hit = 0; hit < 3; ++hit) {
        whole->attacted(engine::Vec2(768.0f, 1500.0f));
    }
    frame();

    // First death: invisible and inert, life refilled, two halves where it stood; no bomb-all.
    ASSERT_TRUE(isIn(whole, "Dead"));
    EXPECT_FALSE(whole->getSpriteNode()->isVisible());
    EXPECT_EQ(categoryOf(whole), PhysicsCategory::Inert);
    EXPECT_FLOAT_EQ(whole->getBoxActorData().getLife(), damage * 3.0f);
    BossBoxActor2* left = whole->getLeftBoss();
    BossBoxActor2* right = whole->getRightBoss();
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_TRUE(left->getIsLeft());
    EXPECT_FALSE(right->getIsLeft());
    EXPECT_TRUE(manager().getIsHaveBoss(left));
    EXPECT_TRUE(left->getBoxActorData().getIsSplit());
    EXPECT_FLOAT_EQ(left->getSpriteNode()->getPositionX(), 768.0f);

    // The halves slide to the quarter lines, then enter as any boss.
    ASSERT_TRUE(stepUntil(
        [&] {
            frame();
            return isIn(left, "FreeMove") && isIn(right, "FreeMove");
        },
        120));
    EXPECT_FLOAT_EQ(left->getSpriteNode()->getPositionX(), 1536.0f * 0.25f);
    EXPECT_FLOAT_EQ(right->getSpriteNode()->getPositionX(), 1536.0f * 0.75f);
    EXPECT_EQ(manager().getBoxCount(), 1);

    // Every hit on either half lowers the one shared life.
    left->attacted(engine::Vec2(384.0f, 1500.0f));
    EXPECT_FLOAT_EQ(whole->getBoxActorData().getLife(), damage * 2.0f);
    right->attacted(engine::Vec2(1152.0f, 1500.0f));
    EXPECT_FLOAT_EQ(whole->getBoxActorData().getLife(), damage);
    EXPECT_FLOAT_EQ(right->getBoxActorData().getLife(), damage);
    left->attacted(engine::Vec2(384.0f, 1500.0f));
    EXPECT_FLOAT_EQ(whole->getBoxActorData().getLife(), 0.0f);
    EXPECT_TRUE(left->getIsDead());
    // The hit marks just the half it landed on. The other one learns of the shared life at 0 in
    // its own update.
    EXPECT_FALSE(right->getIsDead());

    // The other half follows at its next update; the whole boss leaves once both are gone,
    // bombing the balls without waiting for them.
    frame();
    EXPECT_TRUE(right->getIsDead());
    ASSERT_TRUE(stepUntil(
        [&] {
            frame();
            return !manager().getIsHaveBoss(whole);
        },
        10));
    EXPECT_FALSE(manager().getIsHaveBoss(left));
    EXPECT_FALSE(manager().getIsHaveBoss(right));
    EXPECT_TRUE(stepUntil(
        [&] {
            frame();
            return manager().getBoxCount() == 0;
        },
        300));
}

} // namespace
} // namespace velmora_test
