#pragma once
// Fixture for tests of a whole run: the shipped tables, the saved progress set to a stage, the
// run rules reset for a mode, and a real play layer opened through the scene manager and
// stepped by the director at the fixed frame interval.
#include <gtest/gtest.h>

#include "engine/events/InputQueue.h"
#include "engine/render/Renderer.h"
#include "framework/scene/UIManager.h"
#include "framework/tools/MathTools.h"
#include "framework/tools/Singleton.h"
#include "game/data/GamePlayData.h"
#include "game/data/UserData.h"
#include "game/play/GamePlayLayer.h"
#include "tests/game/data/ShippedData.h"
#include "tests/support/EngineTest.h"

namespace velmora_test {

class PlayRunTest : public velmora_test::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Frames are visited (so the scene finds its focused layer for input) but not drawn.
        director().setRenderer(&m_renderer);
        ruvo::UIManager::getIntance()->reset();
        director().setWinSize(engine::Size(1536.0f, 2048.0f));
        velmora_test::shippedGameData();
        ruvo::MathTools::setTimeSeed(12345);
    }

    void TearDown() override
    {
        m_pLayer = nullptr;
        EngineTest::TearDown();
        director().setRenderer(nullptr);
        ruvo::UIManager::getIntance()->reset();
    }

    /// Resets the run rules for the mode at the general stage and opens a new play layer; the
    /// frame that shows its scene has run, the layer's first update has not.
    GamePlayLayer* startRun(int mode, int generalStage = 1)
    {
        ruvo::Singleton<UserData>::getIntance()->setCurrentGeneralStage(generalStage);
        ruvo::Singleton<UserData>::getIntance()->setCurrentSelectSceneID(0);
        rules()->init(mode);
        m_pLayer = GamePlayLayer::create();
        if (m_pLayer != nullptr) {
            ruvo::UIManager::getIntance()->openScene(m_pLayer, ruvo::TRANSITION_NONE, ruvo::TransitionParam());
            velmora_test::stepFrames(1);
        }
        return m_pLayer;
    }

    /// Steps until the play layer's machine has taken its first state.
    void stepUntilPlaying()
    {
        ASSERT_TRUE(velmora_test::stepUntil([this] { return m_pLayer->getNewStateName() == "GamePlay" &&
                                                            m_pLayer->getStateManager()->getNowState() != nullptr; }));
    }

    static void seconds(float s) { velmora_test::stepFrames(static_cast<int>(s * 60.0f + 0.5f)); }

    static void touch(engine::TouchPhase phase, engine::Vec2 at)
    {
        director().getInputQueue().pushTouch(phase, 1, at);
        velmora_test::stepFrames(1);
    }

    static void key(engine::KeyCode code)
    {
        director().getInputQueue().pushKey(code, true);
        director().getInputQueue().pushKey(code, false);
        velmora_test::stepFrames(1);
    }

    static GamePlayData* rules() { return ruvo::Singleton<GamePlayData>::getIntance(); }

    GamePlayLayer* m_pLayer = nullptr;

private:
    engine::Renderer m_renderer;
};

} // namespace velmora_test
