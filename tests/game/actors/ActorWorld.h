#pragma once
// A run's actor world without its play layer: a running scene with a parent node for the actors'
// pictures, the real physics node with its walled area, the real actor manager with the shipped
// frames and tables, and a level builder that keeps the books but has no layer to spawn through.
// `frame()` runs one frame in the play layer's order: actor pass, physics step, engine frame.
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <memory>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "framework/tools/Singleton.h"
#include "game/data/GamePlayData.h"
#include "game/level/GameActorManager.h"
#include "game/level/GameLevelBuilder.h"
#include "game/physics/GamePhysical.h"
#include "tests/game/data/ShippedData.h"
#include "tests/support/EngineTest.h"

namespace velmora_test {

constexpr float kScreenWidth = 1536.0f;
constexpr float kScreenHeight = 2048.0f;
constexpr float kFloorY = 355.0f;

class ActorWorld : public velmora_test::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        velmora_test::shippedGameData();
        director().setWinSize(engine::Size(kScreenWidth, kScreenHeight));
        engine::Scene* scene = runNewScene();
        m_pParent = engine::Node::create();
        scene->addChild(m_pParent);
        m_pPhysical = GamePhysical::create(nullptr, engine::Vec2(0.0f, kFloorY),
                                           engine::Size(kScreenWidth, kScreenHeight - kFloorY));
        ASSERT_NE(m_pPhysical, nullptr);
        m_pPhysical->retain();
        playData()->init(GamePlayData::General);
        manager()->clear();
        manager()->changleScene(1);
        m_pBuilder = std::make_unique<GameLevelBuilder>(nullptr);
    }

    void TearDown() override
    {
        manager()->clear();
        EngineTest::TearDown();
        m_pBuilder.reset();
        m_pPhysical->release();
    }

    static GameActorManager* manager() { return GameActorManager::getIntance(); }
    static GamePlayData* playData() { return ruvo::Singleton<GamePlayData>::getIntance(); }
    std::shared_ptr<b2World> world() const { return m_pPhysical->getPhysicalWorld(); }
    GameLevelBuilder& builder() const { return *m_pBuilder; }

    void frame()
    {
        manager()->updataActorManager(kFrame);
        m_pPhysical->upGamePhysical(kFrame);
        velmora_test::stepFrames(1);
    }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            frame();
        }
    }
    /// Runs frames until `condition` holds, at most `maxFrames`; true when it held.
    template <class Condition>
    bool frameUntil(Condition condition, int maxFrames = 600)
    {
        for (int i = 0; i < maxFrames && !condition(); ++i) {
            frame();
        }
        return condition();
    }

    static const b2Filter& filterOf(const b2Body* body) { return body->GetFixtureList()->GetFilterData(); }

    engine::Node* m_pParent = nullptr;
    GamePhysical* m_pPhysical = nullptr;
    std::unique_ptr<GameLevelBuilder> m_pBuilder;
};

} // namespace velmora_test
