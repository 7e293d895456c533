#pragma once
// A boss stage without a play layer: a running scene with a stand-in play layer node, the real
// physics node and world, the real actor manager and the shipped tables. Frames are stepped as
// the play layer's "GamePlay" state does: actors, then physics, then the engine's own frame.
#include "engine/scene/Scene.h"
#include "framework/tools/Singleton.h"
#include "game/actors/BossBoxActor.h"
#include "game/actors/BossBoxActorBodyInfo.h"
#include "game/actors/BoxActorData.h"
#include "game/data/GameData.h"
#include "game/data/GamePlayData.h"
#include "game/level/GameActorManager.h"
#include "game/physics/GamePhysical.h"
#include "tests/game/data/ShippedData.h"
#include "tests/support/EngineTest.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

namespace velmora_test {

class BossFixture : public EngineTest
{
protected:

    void SetUp() override
    {
        EngineTest::SetUp();
        director().setWinSize(engine::Size(1536.0f, 2048.0f));
        velmora_test::shippedGameData();
        manager().clear();
        engine::Scene* scene = runNewScene();
        m_pLayer = engine::Node::create();
        scene->addChild(m_pLayer);
        m_pPhysical = GamePhysical::create(nullptr, engine::Vec2(0.0f, 355.0f),
                                           engine::Size(1536.0f, 2048.0f - 355.0f));
        m_pLayer->addChild(m_pPhysical, 2000);
    }
    void TearDown() override
    {
        manager().clear();
        EngineTest::TearDown();
    }

    static GameActorManager& manager() { return *ruvo::Singleton<GameActorManager>::getIntance(); }

    /// A boss as the level builder fills it: life, enemy id, size class 0, at the upper middle.
    static BoxActorData bossData(int enemyId, float life)
    {
        BoxActorData data;
        data.setEnemyID(enemyId);
        data.initLife(life);
        data.setIsBoss(true);
        data.setAngleV(1.0f);
        data.setPlaceInitPoint(engine::Vec2(768.0f, 1536.0f));
        return data;
    }
    BossBoxActor* makeBoss(int enemyId, float life)
    {
        return manager().createBoss(m_pLayer, m_pPhysical->getPhysicalWorld(), bossData(enemyId, life));
    }

    /// One frame of a run: the actor pass, the physics step, then actions and timers.
    void frame(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            manager().updataActorManager(kFrame);
            m_pPhysical->upGamePhysical(kFrame);
            stepFrames(1);
        }
    }
    /// Frames until the boss is in "FreeMove" (two actor passes for a level-builder boss).
    void enterFreeMove(BossBoxActor* boss) { ASSERT_TRUE(stepUntilState(boss, "FreeMove", 10)); }
    bool stepUntilState(BossBoxActor* boss, const std::string& name, int maxFrames)
    {
        for (int i = 0; i < maxFrames; ++i) {
            ruvo::State* now = boss->getStateManager()->getNowState();
            if (now != nullptr && now->getStateName() == name) {
                return true;
            }
            frame();
        }
        return false;
    }
    /// The fire-power value a bullet takes off a boss in this run.
    static float bulletDamage()
    {
        const int level = ruvo::Singleton<GamePlayData>::getIntance()->getCurrentFirePowerLevel();
        return ruvo::Singleton<GameData>::getIntance()->getFirePowerConfig()->getFloat(level, "firepower",
                                                                                       1.0f);
    }
    static std::uint16_t categoryOf(BossBoxActor* boss)
    {
        return boss->getBodyInfo()->getB2Body()->GetFixtureList()->GetFilterData().categoryBits;
    }

    engine::Node* m_pLayer = nullptr;
    GamePhysical* m_pPhysical = nullptr;
};

} // namespace velmora_test
