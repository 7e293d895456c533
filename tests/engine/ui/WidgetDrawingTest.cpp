// Widgets drawn offscreen and read back: what a layout says must be where the player sees it.
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "tests/support/OffscreenGL.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;

namespace {

class WidgetDrawingTest : public engine::testing::OffscreenGLTest
{
protected:
    void SetUp() override
    {
        OffscreenGLTest::SetUp();
        Director::instance().setWinSize({1536.0f, 2048.0f});
    }

    void draw(Node& root)
    {
        view().beginFrame(Color4F(0, 0, 0, 1));
        root.visit(m_renderer, Mat4::identity(), 0);
        m_renderer.render();
        captureFrame();
    }

    Renderer m_renderer;
};

TEST_F(WidgetDrawingTest, ListViewShowsOnlyTheRowsInsideItsBox)
{
    RefPtr<Panel> screen(Panel::create({1536.0f, 2048.0f}));
    ListView* list = ListView::create();
    list->setContentSize({800.0f, 600.0f});
    list->setPosition(400.0f, 800.0f);
    screen->addChild(list);
    const Color4B colours[3] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
    for (const Color4B& colour : colours) {
        Panel* row = Panel::create({800.0f, 400.0f});
        row->setBackgroundColor(colour);
        list->appendItem(row);
    }
    draw(*screen);
    EXPECT_EQ(pixelAt({800.0f, 1300.0f}), colours[0]) << "the first row fills the top";
    EXPECT_EQ(pixelAt({800.0f, 900.0f}), colours[1]);
    EXPECT_EQ(pixelAt({800.0f, 700.0f}), Color4B(0, 0, 0, 255)) << "rows below the box are clipped";

    list->setScrollOffset(list->getMaxScrollOffset());
    draw(*screen);
    EXPECT_EQ(pixelAt({800.0f, 900.0f}), colours[2]) << "the last row scrolled into view";
    EXPECT_EQ(pixelAt({800.0f, 1500.0f}), Color4B(0, 0, 0, 255)) << "rows above the box are clipped";
}

TEST_F(WidgetDrawingTest, PanelBackgroundTakesOpacityFromItsAncestors)
{
    RefPtr<Panel> root(Panel::create({1536.0f, 2048.0f}));
    Panel* panel = Panel::create({400.0f, 400.0f});
    panel->setBackgroundColor({255, 255, 255, 255});
    panel->setPosition(200.0f, 200.0f);
    root->addChild(panel);
    root->setOpacity(0);
    draw(*root);
    EXPECT_EQ(pixelAt({400.0f, 400.0f}), Color4B(0, 0, 0, 255));
    root->setOpacity(255);
    draw(*root);
    EXPECT_EQ(pixelAt({400.0f, 400.0f}), Color4B(255, 255, 255, 255));
    EXPECT_EQ(pixelAt({100.0f, 100.0f}), Color4B(0, 0, 0, 255));
}

} // namespace
