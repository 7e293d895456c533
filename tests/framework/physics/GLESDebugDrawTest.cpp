#include "framework/physics/GLESDebugDraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include <box2d/box2d.h>

#include "engine/render/MatrixStack.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "tests/support/OffscreenGL.h"

using engine::Color4B;
using engine::Vec2;

namespace {

/// Draws through the debug drawer in a custom command, as the physics node does: the position
/// attribute on, straight-alpha blending, and the node's transform as the model-view matrix.
class DebugDrawNode : public engine::Node
{
public:
    std::function<void(ruvo::GLESDebugDraw&)> paint;
    ruvo::GLESDebugDraw* drawer = nullptr;

    void draw(engine::Renderer& renderer, const engine::Mat4& transform, std::uint32_t /*flags*/) override
    {
        renderer.addCustomCommand(getGlobalZOrder(), [this, transform]() {
            engine::gl::enableVertexAttributes(engine::kVertexAttribFlagPosition);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            engine::MatrixStack::instance().pushModelView(transform);
            paint(*drawer);
            engine::MatrixStack::instance().popModelView();
        });
    }
};

class GLESDebugDrawTest : public velmora_test::DirectorFrameTest
{
protected:
    /// Draws one frame of `paint` with the game's ratio; `scale` enlarges the node so that
    /// shapes a few metres wide cover many pixels.
    void drawFrame(float scale, std::function<void(ruvo::GLESDebugDraw&)> paint)
    {
        engine::Scene* scene = newScene();
        auto* node = engine::make<DebugDrawNode>();
        ASSERT_NE(node, nullptr);
        node->drawer = &m_drawer;
        node->paint = std::move(paint);
        node->setScale(scale);
        scene->addChild(node);
        showScene(scene);
        captureFrame();
    }

    /// The largest value of each channel within `radius` design units of a point.
    Color4B brightestAround(Vec2 point, float radius = 8.0f) const
    {
        Color4B best(0, 0, 0, 0);
        for (float dx = -radius; dx <= radius; dx += 2.0f) {
            for (float dy = -radius; dy <= radius; dy += 2.0f) {
                const Color4B c = pixelAt(point + Vec2(dx, dy));
                best = Color4B(std::max(best.r, c.r), std::max(best.g, c.g), std::max(best.b, c.b), 255);
            }
        }
        return best;
    }

    static std::uint32_t drawCalls() { return engine::Director::instance().getRenderer()->getDrawnBatches(); }

    ruvo::GLESDebugDraw m_drawer{32.0f};
};

} // namespace

TEST_F(GLESDebugDrawTest, ASolidPolygonIsFilledAtHalfBrightnessAndOutlinedInFull)
{
    const b2Vec2 square[] = {{1, 1}, {3, 1}, {3, 3}, {1, 3}};
    // x 8: the square spans 256 to 768 design units.
    drawFrame(8.0f, [&](ruvo::GLESDebugDraw& draw) { draw.DrawSolidPolygon(square, 4, b2Color(1.0f, 0.5f, 0.0f)); });
    saveCapture();
    // Half the colour at half opacity over black.
    const Color4B inside = pixelAt({512, 512});
    EXPECT_NEAR(inside.r, 64, 2);
    EXPECT_NEAR(inside.g, 32, 2);
    EXPECT_EQ(inside.b, 0);
    const Color4B edge = brightestAround({256, 512});
    EXPECT_EQ(edge.r, 255);
    EXPECT_NEAR(edge.g, 128, 1);
    EXPECT_EQ(pixelAt({900, 512}), Color4B(0, 0, 0, 255));
    EXPECT_EQ(drawCalls(), 2u);
}

TEST_F(GLESDebugDrawTest, ACircleGoesThroughSixteenPointsAtTheRatio)
{
    // With ratio 32, a 1 m circle at (2, 3) m runs through (64 + 32 cos t, 96 + 32 sin t);
    // x 4 on screen: (256 + 128 cos t, 384 + 128 sin t).
    drawFrame(4.0f, [](ruvo::GLESDebugDraw& draw) { draw.DrawCircle(b2Vec2(2, 3), 1.0f, b2Color(0, 1, 0)); });
    for (int i = 0; i < 16; ++i) {
        const float t = static_cast<float>(i) * 2.0f * b2_pi / 16.0f;
        const Vec2 point(256.0f + 128.0f * std::cos(t), 384.0f + 128.0f * std::sin(t));
        EXPECT_EQ(brightestAround(point).g, 255) << "point " << i;
    }
    EXPECT_EQ(pixelAt({256, 384}), Color4B(0, 0, 0, 255)) << "an outline only";
    EXPECT_EQ(drawCalls(), 1u);
}

TEST_F(GLESDebugDrawTest, TransformsSegmentsAndBoxesDrawFullLinesAndTextDrawsNothing)
{
    drawFrame(8.0f, [](ruvo::GLESDebugDraw& draw) {
        draw.DrawString(10, 10, "%d bodies", 3);
        draw.DrawTransform(b2Transform(b2Vec2(2, 2), b2Rot(0.0f)));
        b2AABB box;
        box.lowerBound = b2Vec2(4, 4);
        box.upperBound = b2Vec2(5, 5);
        draw.DrawAABB(&box, b2Color(0, 0, 1));
        draw.DrawAABB(nullptr, b2Color(0, 0, 1));
    });
    // The x axis (red) from (512, 512) to (614, 512), the y axis (green) up from there.
    EXPECT_EQ(brightestAround({570, 512}).r, 255);
    EXPECT_EQ(brightestAround({512, 570}).g, 255);
    EXPECT_EQ(brightestAround({570, 512}).g, 0);
    // The box from 1024 to 1280 design units.
    EXPECT_EQ(brightestAround({1150, 1024}).b, 255);
    EXPECT_EQ(brightestAround({1280, 1150}).b, 255);
    EXPECT_EQ(pixelAt({1150, 1150}), Color4B(0, 0, 0, 255));
    EXPECT_EQ(drawCalls(), 3u);
}

TEST_F(GLESDebugDrawTest, AWorldDrawsItsBodiesThroughTheDrawer)
{
    b2World world(b2Vec2(0, -10));
    b2BodyDef def;
    def.position.Set(3, 3);
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(1, 1);
    body->CreateFixture(&box, 1.0f);
    m_drawer.SetFlags(b2Draw::e_shapeBit);
    world.SetDebugDraw(&m_drawer);
    drawFrame(4.0f, [&world](ruvo::GLESDebugDraw&) { world.DebugDraw(); });
    // A static box: filled and outlined around (384, 384) design units.
    const Color4B inside = pixelAt({384, 384});
    EXPECT_GT(inside.r + inside.g + inside.b, 0);
    EXPECT_EQ(drawCalls(), 2u);
}
