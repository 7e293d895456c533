/*
 * Queues input or scene changes and then steps one frame, so that their effect can be read as soon
 * as a helper returns.
 */
#include "tests/framework/scene/SceneTestSupport.h"

namespace velmora_test {

void UISceneTest::SetUp()
{
    EngineTest::SetUp();
    director().setRenderer(&m_renderer);
    manager().reset();
}

void UISceneTest::TearDown()
{
    EngineTest::TearDown();
    // The renderer is a member of the fixture, so the director must let go of it before the
    // fixture is destroyed.
    director().setRenderer(nullptr);
    manager().reset();
}

ruvo::UIScene* UISceneTest::openLayer(ruvo::UILayer* layer)
{
    manager().openScene(layer, ruvo::TRANSITION_NONE, ruvo::TransitionParam());
    stepFrames(1);
    return manager().getNowScene();
}

void UISceneTest::touch(engine::TouchPhase phase, engine::Vec2 at, int finger)
{
    director().getInputQueue().pushTouch(phase, finger, at);
    stepFrames(1);
}

void UISceneTest::key(engine::KeyCode key, bool pressed)
{
    director().getInputQueue().pushKey(key, pressed);
    stepFrames(1);
}

} // namespace velmora_test
