#pragma once
// Screens that record the input they are handed, and a fixture that routes real injected input
// through the director to UIScenes opened by the scene manager (frames are visited, so focus is
// computed, but nothing is drawn).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "framework/scene/UIDialog.h"
#include "framework/scene/UILayer.h"
#include "framework/scene/UIManager.h"
#include "framework/scene/UIScene.h"
#include "tests/support/EngineTest.h"

namespace velmora_test {

/// A screen that writes "began x,y", "moved x,y", "ended x,y", "cancelled x,y", "press N" and
/// "release N" for what reaches it.
template <class Base>
class Recording : public Base
{
public:
    std::vector<std::string> events;
    bool lastBeganAnswer = false;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override
    {
        lastBeganAnswer = Base::onTouchBegan(touch, event);
        record("began", touch);
        return lastBeganAnswer;
    }
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override
    {
        Base::onTouchMoved(touch, event);
        record("moved", touch);
    }
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override
    {
        Base::onTouchEnded(touch, event);
        record("ended", touch);
    }
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override
    {
        Base::onTouchCancelled(touch, event);
        record("cancelled", touch);
    }
    void keyOnPress(ruvo::KEY_CODE code) override
    {
        Base::keyOnPress(code);
        events.push_back("press " + std::to_string(static_cast<int>(code)));
    }
    void keyOnRelease(ruvo::KEY_CODE code) override
    {
        Base::keyOnRelease(code);
        events.push_back("release " + std::to_string(static_cast<int>(code)));
    }

private:
    void record(const char* phase, engine::Touch* touch)
    {
        const engine::Vec2 at = touch->getLocation();
        events.push_back(std::string(phase) + " " + std::to_string(static_cast<int>(at.x)) + "," +
                         std::to_string(static_cast<int>(at.y)));
    }
};

using RecordingLayer = Recording<ruvo::UILayer>;
using RecordingDialog = Recording<ruvo::UIDialog>;

class UISceneTest : public EngineTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    static ruvo::UIManager& manager() { return *ruvo::UIManager::getIntance(); }
    /// Opens the layer in a new scene with no transition and steps the frame that shows it.
    static ruvo::UIScene* openLayer(ruvo::UILayer* layer);
    /// Injects one finger's touch and steps one frame.
    static void touch(engine::TouchPhase phase, engine::Vec2 at, int finger = 0);
    /// Injects a key and steps one frame.
    static void key(engine::KeyCode key, bool pressed);

private:
    engine::Renderer m_renderer;
};

} // namespace velmora_test
