/*
 * Exercises the buff manager with a null constructor argument, so the checks read its entries and
 * the vehicle's own state. The first test follows entries through query, progress update, creation
 * and mass removal. The second adds a hero made by the shared actor manager; it is not handed to
 * the buff manager, yet creating and removing buffs must change it.
 */
#include "game/actors/BossBuffManager.h"

#include "game/actors/HeroActor.h"
#include "tests/game/actors/BossFixture.h"

namespace velmora_test {
namespace {

using BossBuffManagerTest = BossFixture;

TEST_F(BossBuffManagerTest, EntriesAreMadeOnFirstUseAndKeepTheirProgress)
{
    BossBuffManager buffs(nullptr);
    // The query alone yields null; after getIsBuff has run, the same query finds an entry, so the
    // order of these lines matters.
    EXPECT_EQ(buffs.getBuffInfo(BossBuffMove), nullptr);
    EXPECT_FALSE(buffs.getIsBuff(BossBuffMove));
    ASSERT_NE(buffs.getBuffInfo(BossBuffMove), nullptr);

    // Progress is capped: 1.7 is stored as 1.0, while 0.25 further down is kept as given.
    buffs.upBuff(BossBuffSatellite, 1.7f);
    EXPECT_FLOAT_EQ(buffs.getBuffInfo(BossBuffSatellite)->progress, 1.0f);
    buffs.createBuff(BossBuffSatellite, 5.0f);
    EXPECT_TRUE(buffs.getIsBuff(BossBuffSatellite));
    EXPECT_FLOAT_EQ(buffs.getBuffInfo(BossBuffSatellite)->progress, 1.0f);
    buffs.upBuff(BossBuffSatellite, 0.25f);
    EXPECT_FLOAT_EQ(buffs.getBuffInfo(BossBuffSatellite)->progress, 0.25f);

    buffs.createBuff(BossBuffProtect, 2.0f);
    buffs.removeAllBuff();
    EXPECT_FALSE(buffs.getIsBuff(BossBuffSatellite));
    EXPECT_FALSE(buffs.getIsBuff(BossBuffProtect));
    EXPECT_EQ(buffs.getBuffInfo(BossBuffSatellite)->type, BossBuffSatellite);
}

TEST_F(BossBuffManagerTest, TheVehicleIsEnlargedAndRestoredAndASlowedOneGetsFullSpeedBack)
{
    BossBuffManager buffs(nullptr);
    // Without a vehicle only the entries change.
    buffs.createBuff(BossBuffBig, 4.0f);
    buffs.removeBuff(BossBuffBig);
    EXPECT_FALSE(buffs.getIsBuff(BossBuffBig));

    HeroActor* hero =
        manager().createHero(m_pLayer, m_pPhysical->getPhysicalWorld(), engine::Vec2(768.0f, 355.0f));
    ASSERT_NE(hero, nullptr);
    buffs.createBuff(BossBuffBig, 8.0f);
    EXPECT_TRUE(hero->getIsChangleBig());
    buffs.removeBuff(BossBuffBig);
    EXPECT_FALSE(hero->getIsChangleBig());

    // The factor is set by hand, since createBuff takes just a type and a length.
    hero->setSpeedScale(0.3f);
    buffs.createBuff(BossBuffSlow, 6.0f);
    buffs.createBuff(BossBuffBig, 8.0f);
    buffs.removeAllBuff();
    EXPECT_FLOAT_EQ(hero->getSpeedScale(), 1.0f);
    EXPECT_FALSE(hero->getIsChangleBig());
}

} // namespace
} // namespace velmora_test
