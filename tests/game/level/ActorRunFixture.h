#pragma once
// A run's actors without a play layer, on the shared run stage: a 1536 x 2048 screen, a parent
// node for the actors' pictures, and ball records that start on screen. `frame()` does what the
// play layer's "GamePlay" state does per frame, then the engine's frame.
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "game/actors/BoxActor.h"
#include "game/actors/BoxActorData.h"
#include "tests/game/actors/RunStage.h"

namespace velmora_test {

class ActorRun : public velmora_test::RunStage
{
protected:
    void SetUp() override
    {
        RunStage::SetUp();
        // Balls placed on screen start in "Move" only on a screen of the design's width.
        director().setWinSize(engine::Size(1536.0f, 2048.0f));
        manager().init(nullptr);
        m_pParent = engine::Node::create();
        m_pScene->addChild(m_pParent);
    }

    void TearDown() override
    {
        RunStage::TearDown();
        director().setWinSize(engine::Size());
    }

    static GameActorManager& manager() { return *actors(); }

    void frame() { playFrames(1); }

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
        return manager().createEnemy(m_pParent, world(), ballData(life, place));
    }

    engine::Node* m_pParent = nullptr;
};

} // namespace velmora_test
