#pragma once
// Box2D's debug drawing with GL ES 2 lines and fills: fixtures, joints, contacts and centres of
// mass over the game scene, for developers.
//
// Box2D hands over metres; every coordinate is multiplied by the ratio (design units per metre).
// The calls come from b2World::DebugDraw during the owner's custom draw command, which has the
// position attribute enabled and the owner's transform pushed as the model-view matrix. Each
// call draws at once and counts its draw calls (1, or 2 for the solid shapes) in the renderer's
// statistics. Nothing is drawn while the engine's program cannot be built.
//
// Usage:
//     auto* debugDraw = new ruvo::GLESDebugDraw(32.0f);
//     debugDraw->SetFlags(b2Draw::e_shapeBit);
//     world->SetDebugDraw(debugDraw);
//     ...  // in the owner's custom draw command:
//     world->DebugDraw();
#include <box2d/b2_collision.h>
#include <box2d/b2_draw.h>

#include "engine/render/GL.h"
#include "engine/render/GLProgram.h"

namespace ruvo {

class GLESDebugDraw : public b2Draw
{
public:
    /// Ratio 1: one design unit per metre.
    GLESDebugDraw();
    explicit GLESDebugDraw(float ratio);

    /// Looks up the engine's uniform-colour program and its colour uniform.
    void initShader();
    /// Unbinds vertex buffers so that the attribute pointer reads the drawer's own arrays.
    void resetVertexBuffers();

    void DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    /// Filled at half brightness and half opacity, then outlined.
    void DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    /// Through 16 points on the circle.
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
    /// Filled and outlined like a solid polygon, with a line from the centre along the axis.
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
    /// The x axis in red and the y axis in green, 0.4 m long.
    void DrawTransform(const b2Transform& xf) override;
    /// One pixel, whatever the size.
    void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;
    /// Text is not drawn.
    virtual void DrawString(int x, int y, const char* format, ...);
    virtual void DrawAABB(b2AABB* box, const b2Color& color);

private:
    /// Uses the program with the current matrices and the colour; false when it cannot be built.
    bool prepare(float r, float g, float b, float a);
    /// Draws `count` (x, y) pairs of design units, counted as one draw call.
    void drawArrays(GLenum mode, const float* xy, int count);
    /// The polygon's or circle's points in design units, as (x, y) pairs.
    void drawShape(const float* xy, int count, const b2Color& color, bool solid);

    float m_fRatio = 1.0f;
    engine::GLProgram* m_pProgram = nullptr;
    GLint m_nColorLocation = -1;
};

} // namespace ruvo
