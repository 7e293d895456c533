#pragma once
// Fixture for tests that run the engine's frame loop without a window: every test starts and
// ends with a fresh director (fixed frame step of 1/60 s, no scenes, timers, actions,
// listeners or observers).
#include <gtest/gtest.h>

#include "engine/scene/Director.h"

namespace velmora_test {

/// The director's fixed frame step in the tests, the game's frame interval.
inline constexpr float kFrame = 1.0f / 60.0f;

/// Runs `frames` frames of the director's loop.
void stepFrames(int frames);
/// Runs frames until `condition` holds, at most `maxFrames`; true when it held.
template <class Condition>
bool stepUntil(Condition condition, int maxFrames = 600)
{
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (condition()) {
            return true;
        }
        stepFrames(1);
    }
    return condition();
}
/// Drops every scene, timer, action, listener, observer and queued input of the engine.
void resetEngine();

class EngineTest : public ::testing::Test
{
protected:
    void SetUp() override { resetEngine(); }
    void TearDown() override { resetEngine(); }

    static engine::Director& director() { return engine::Director::instance(); }
    /// Runs a scene as the first one and steps the frame that shows it.
    static engine::Scene* runNewScene();
};

} // namespace velmora_test
