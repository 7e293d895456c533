/*
 * Draws Box2D's debug shapes at once with GL. The Draw methods scale points from metres by
 * m_fRatio into a float array; prepare then selects the program and colour, and drawArrays issues
 * the call, with drawShape doing both for polygons and circles. drawArrays relies on a prepare
 * that returned true just before it. GL reads the arrays during the call, so local storage is
 * enough.
 */
#include "framework/physics/GLESDebugDraw.h"

#include <cmath>
#include <vector>

#include "engine/render/GLProgramCache.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace ruvo {

namespace {

constexpr int kCircleSegments = 16;
// In metres, before scaling: at a ratio of 32 an axis is 12.8 design units long.
constexpr float kAxisLength = 0.4f;

} // namespace

GLESDebugDraw::GLESDebugDraw() : GLESDebugDraw(1.0f)
{
}

GLESDebugDraw::GLESDebugDraw(float ratio) : m_fRatio(ratio)
{
    initShader();
}

void GLESDebugDraw::initShader()
{
    m_pProgram = engine::GLProgramCache::instance().getGLProgram(engine::ShaderId::PositionUColor);
    // A negative location means not yet known; prepare asks again while it stays so.
    m_nColorLocation = m_pProgram != nullptr ? m_pProgram->getUniformLocation("u_color") : -1;
}

void GLESDebugDraw::resetVertexBuffers()
{
    engine::gl::unbindVertexArray();
}

bool GLESDebugDraw::prepare(float r, float g, float b, float a)
{
    if (m_pProgram == nullptr || !m_pProgram->use()) {
        return false;
    }
    if (m_nColorLocation < 0) {
        // Made before any GL context existed: the program has one now.
        m_nColorLocation = m_pProgram->getUniformLocation("u_color");
    }
    m_pProgram->setUniformsForBuiltins();
    // Uniforms go to the program in use, so this must follow the use() call above.
    glUniform4f(m_nColorLocation, r, g, b, a);
    return true;
}

void GLESDebugDraw::drawArrays(GLenum mode, const float* xy, int count)
{
    // With a vertex buffer still bound, GL would take the xy pointer below as an offset into that
    // buffer.
    resetVertexBuffers();
    glVertexAttribPointer(engine::GLProgram::kVertexAttribPosition, 2, GL_FLOAT, GL_FALSE, 0, xy);
    glDrawArrays(mode, 0, count);
    VELMORA_CHECK_GL("GLESDebugDraw::drawArrays");
    if (engine::Renderer* renderer = engine::Director::instance().getRenderer()) {
        renderer->addDrawnBatches(1);
    }
}

void GLESDebugDraw::drawShape(const float* xy, int count, const b2Color& color, bool solid)
{
    // The fill goes first so that the outline lies on top. A colour of (0.8, 0.4, 0.2) fills with
    // (0.4, 0.2, 0.1) at alpha 0.5. The fan starts from the first point, which suits convex
    // shapes.
    if (solid && prepare(color.r * 0.5f, color.g * 0.5f, color.b * 0.5f, 0.5f)) {
        drawArrays(GL_TRIANGLE_FAN, xy, count);
    }
    if (prepare(color.r, color.g, color.b, 1.0f)) {
        drawArrays(GL_LINE_LOOP, xy, count);
    }
}

namespace {

std::vector<float> scaledPoints(const b2Vec2* vertices, int32 count, float ratio)
{
    std::vector<float> xy;
    // A negative count reserves nothing; cast directly, it would wrap to a huge size.
    xy.reserve(static_cast<std::size_t>(count > 0 ? count : 0) * 2);
    for (int32 i = 0; i < count; ++i) {
        xy.push_back(vertices[i].x * ratio);
        xy.push_back(vertices[i].y * ratio);
    }
    return xy;
}

std::vector<float> circlePoints(const b2Vec2& center, float radius, float ratio)
{
    constexpr float kStep = 2.0f * b2_pi / kCircleSegments;
    std::vector<float> xy;
    xy.reserve(kCircleSegments * 2);
    // Steps of 22.5 degrees, so i = 4 is the point at 90 degrees. The first point is not repeated
    // at the end, because GL_LINE_LOOP closes the outline itself.
    for (int i = 0; i < kCircleSegments; ++i) {
        const float theta = kStep * static_cast<float>(i);
        xy.push_back((center.x + radius * std::cos(theta)) * ratio);
        xy.push_back((center.y + radius * std::sin(theta)) * ratio);
    }
    return xy;
}

} // namespace

void GLESDebugDraw::DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color)
{
    const std::vector<float> xy = scaledPoints(vertices, vertexCount, m_fRatio);
    drawShape(xy.data(), vertexCount, color, false);
}

void GLESDebugDraw::DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color)
{
    const std::vector<float> xy = scaledPoints(vertices, vertexCount, m_fRatio);
    drawShape(xy.data(), vertexCount, color, true);
}

void GLESDebugDraw::DrawCircle(const b2Vec2& center, float radius, const b2Color& color)
{
    const std::vector<float> xy = circlePoints(center, radius, m_fRatio);
    drawShape(xy.data(), kCircleSegments, color, false);
}

void GLESDebugDraw::DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color)
{
    const std::vector<float> xy = circlePoints(center, radius, m_fRatio);
    drawShape(xy.data(), kCircleSegments, color, true);
    // The end point stays in metres, since DrawSegment applies the ratio itself.
    DrawSegment(center, center + radius * axis, color);
}

void GLESDebugDraw::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color)
{
    const float xy[] = {p1.x * m_fRatio, p1.y * m_fRatio, p2.x * m_fRatio, p2.y * m_fRatio};
    if (prepare(color.r, color.g, color.b, 1.0f)) {
        drawArrays(GL_LINES, xy, 2);
    }
}

void GLESDebugDraw::DrawTransform(const b2Transform& xf)
{
    const b2Vec2 xAxis = xf.q.GetXAxis();
    const b2Vec2 yAxis = xf.q.GetYAxis();
    DrawSegment(xf.p, xf.p + kAxisLength * xAxis, b2Color(1.0f, 0.0f, 0.0f));
    DrawSegment(xf.p, xf.p + kAxisLength * yAxis, b2Color(0.0f, 1.0f, 0.0f));
}

void GLESDebugDraw::DrawPoint(const b2Vec2& p, float /*size*/, const b2Color& color)
{
    const float xy[] = {p.x * m_fRatio, p.y * m_fRatio};
    if (prepare(color.r, color.g, color.b, 1.0f)) {
        drawArrays(GL_POINTS, xy, 1);
    }
}

void GLESDebugDraw::DrawString(int /*x*/, int /*y*/, const char* /*format*/, ...)
{
}

void GLESDebugDraw::DrawAABB(b2AABB* box, const b2Color& color)
{
    if (box == nullptr) {
        return;
    }
    const b2Vec2 lower = box->lowerBound;
    const b2Vec2 upper = box->upperBound;
    // The corners go round the box, as the line loop needs: lower (0, 0) and upper (2, 1) give (0,
    // 0), (2, 0), (2, 1), (0, 1).
    const b2Vec2 corners[] = {lower, b2Vec2(upper.x, lower.y), upper, b2Vec2(lower.x, upper.y)};
    DrawPolygon(corners, 4, color);
}

} // namespace ruvo
