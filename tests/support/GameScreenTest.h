#pragma once
// Fixture for tests of the game's own screens: a fresh director and scene manager, a renderer
// that visits frames without drawing, the shipped tables and English texts, and real injected input.
#include <gtest/gtest.h>

#include <string>

#include "engine/events/KeyCode.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/ui/Widget.h"
#include "framework/scene/UILayer.h"
#include "framework/scene/UIManager.h"
#include "framework/scene/UIScene.h"
#include "framework/tools/Singleton.h"
#include "game/data/GameData.h"
#include "tests/support/EngineTest.h"

namespace velmora_test {

class GameScreenTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        director().setRenderer(&m_renderer);
        manager().reset();
        static const bool tablesLoaded = [] {
            ruvo::Singleton<GameData>::getIntance()->initWithAsyn(nullptr, nullptr);
            return true;
        }();
        (void)tablesLoaded;
        ruvo::Singleton<GameData>::getIntance()->setLanguage("Text/lan/en.txt");
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        director().setRenderer(nullptr);
        manager().reset();
    }

    static ruvo::UIManager& manager() { return *ruvo::UIManager::getIntance(); }

    /// Opens the layer in a new root scene and steps the frame that shows it.
    static ruvo::UIScene* openLayer(ruvo::UILayer* layer)
    {
        manager().openScene(layer, ruvo::TRANSITION_NONE, ruvo::TransitionParam());
        stepFrames(1);
        return manager().getNowScene();
    }
    /// The widget named `name` below the screen, as T; null when there is none.
    template <class T = engine::ui::Widget>
    static T* widgetIn(engine::Node* screen, const std::string& name)
    {
        return dynamic_cast<T*>(engine::ui::findWidget(screen, name));
    }
    /// A finger that goes down and comes up on the widget's centre, one frame each.
    static void tap(engine::ui::Widget* widget)
    {
        const engine::Size size = widget->getContentSize();
        const engine::Vec2 at = widget->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
        director().getInputQueue().pushTouch(engine::TouchPhase::Began, 0, at);
        stepFrames(1);
        director().getInputQueue().pushTouch(engine::TouchPhase::Ended, 0, at);
        stepFrames(1);
    }
    /// Presses and releases the back key `times` times within one frame, then steps it.
    static void backKey(int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            director().getInputQueue().pushKey(engine::KeyCode::Back, true);
            director().getInputQueue().pushKey(engine::KeyCode::Back, false);
        }
        stepFrames(1);
    }

private:
    engine::Renderer m_renderer;
};

} // namespace velmora_test
