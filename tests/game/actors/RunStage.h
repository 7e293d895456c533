#pragma once
// A run's stage without the play layer: a running scene with the physics node walled as the
// play layer walls it, the shipped tables loaded, and a fresh actor manager. Frames go the
// play layer's way: actor pass, physics step, then the engine's frame (actions, autorelease).
#include <memory>

#include "engine/scene/Scene.h"
#include "framework/tools/Singleton.h"
#include "game/data/GameData.h"
#include "game/data/GamePlayData.h"
#include "game/level/GameActorManager.h"
#include "game/physics/GamePhysical.h"
#include "tests/support/EngineTest.h"

namespace velmora_test {

class RunStage : public EngineTest
{
protected:
    static constexpr float kFloorY = 355.0f;

    void SetUp() override
    {
        EngineTest::SetUp();
        director().setWinSize(engine::Size(1536.0f, 2048.0f));
        ruvo::Singleton<GameData>::getIntance()->initConfig();
        ruvo::Singleton<GamePlayData>::getIntance()->init(GamePlayData::General);
        actors()->clear();
        m_pScene = runNewScene();
        m_pPhysical = GamePhysical::create(nullptr, engine::Vec2(0.0f, kFloorY), engine::Size(1536.0f, 2048.0f - kFloorY));
        ASSERT_NE(m_pPhysical, nullptr);
        m_pScene->addChild(m_pPhysical, 2000);
    }

    void TearDown() override
    {
        actors()->clear();
        EngineTest::TearDown();
    }

    static GameActorManager* actors() { return GameActorManager::getIntance(); }
    std::shared_ptr<b2World> world() const { return m_pPhysical->getPhysicalWorld(); }

    void playFrames(int frames)
    {
        for (int frame = 0; frame < frames; ++frame) {
            actors()->updataActorManager(kFrame);
            m_pPhysical->upGamePhysical(kFrame);
            stepFrames(1);
        }
    }

    engine::Scene* m_pScene = nullptr;
    GamePhysical* m_pPhysical = nullptr;
};

} // namespace velmora_test
