/*
 * Drives the director singleton for tests by stepping its loop by hand and clearing the engine's
 * shared state.
 */
#include "tests/support/EngineTest.h"

#include "engine/events/NotificationCenter.h"

namespace velmora_test {

void stepFrames(int frames)
{
    for (int frame = 0; frame < frames; ++frame) {
        engine::Director::instance().mainLoop();
    }
}

void resetEngine()
{
    engine::Director::instance().shutdown();
    engine::NotificationCenter::instance().clear();
    // Drained last, so whatever the two calls above leave in the pool goes too.
    engine::AutoreleasePool::instance().drain();
}

engine::Scene* EngineTest::runNewScene()
{
    engine::Scene* scene = engine::Scene::create();
    director().runWithScene(scene);
    stepFrames(1);
    return scene;
}

} // namespace velmora_test
