#pragma once
// A run's actors without a play layer: a running scene with a parent node for the actors, a real
// physics world, and the actor manager bound to nothing. `frame()` does what the play layer's
// "GamePlay" state does per frame, then lets the director run the actions and timers.
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/actors/BoxActor.h"
#include "game/actors/BoxActorData.h"
#include "game/data/GamePlayData.h"
#include "game/level/GameActorManager.h"
#include "game/physics/GamePhysical.h"
#include "tests/game/data/ShippedData.h"
#include "tests/support/EngineTest.h"

namespace level_test {

class ActorRun : public velmora_test::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        testing_support::shippedGameData();
        ruvo::Singleton<GamePlayData>::getIntance()->init(GamePlayData::General);
        manager().init(nullptr);
        m_pScene = runNewScene();
        m_pParent = engine::Node::create();
        m_pScene->addChild(m_pParent);
        m_pPhysical = GamePhysical::create(nullptr, {0.0f, 355.0f}, {1536.0f, 1693.0f});
        ASSERT_NE(m_pPhysical, nullptr);
        m_pScene->addChild(m_pPhysical);
    }

    void TearDown() override
    {
        manager().clear();
        EngineTest::TearDown();
    }

    static GameActorManager& manager() { return *GameActorManager::getIntance(); }

    void frame()
    {
        manager().updataActorManager(kStep);
        m_pPhysical->upGamePhysical(kStep);
        velmora_test::stepFrames(1);
    }

    /// A ball of size class 1 with `life`, placed on screen so that it starts in "Move".
    static BoxActorData ballData(float life = 10.0f, engine::Vec2 place = {768.0f, 1200.0f})
    {
        BoxActorData data;
        data.initRangle(1);
        data.initLife(life);
        data.setPlaceInitPoint(place);
        return data;
    }

    BoxActor* makeBall(float life = 10.0f, engine::Vec2 place = {768.0f, 1200.0f})
    {
        return manager().createEnemy(m_pParent, m_pPhysical->getPhysicalWorld(), ballData(life, place));
    }

    static constexpr float kStep = 1.0f / 60.0f;

    engine::Scene* m_pScene = nullptr;
    engine::Node* m_pParent = nullptr;
    GamePhysical* m_pPhysical = nullptr;
};

} // namespace level_test
