/*
 * Draws part of a sprite's picture, as a sector or a bar, without visiting the sprite itself. Each
 * draw has visibleOutline cut a polygon in local space from the sprite's quad, vertexAt find the
 * texture coordinates of its corners, and the node's transform place them, then queues a triangle
 * fan. The setters only store values for the next draw; initWithSprite must have succeeded before
 * it.
 */
#include "engine/scene/ProgressTimer.h"

#include <algorithm>

#include "engine/base/Ref.h"
#include "engine/render/RadialSweep.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

Vec2 lerp(Vec2 a, Vec2 b, float t)
{
    return a + (b - a) * t;
}

} // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite)
{
    return makeVia(&ProgressTimer::initWithSprite, sprite);
}

ProgressTimer::ProgressTimer()
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

bool ProgressTimer::initWithSprite(Sprite* sprite)
{
    if (sprite == nullptr || !Node::init()) {
        return false;
    }
    m_sprite = sprite;
    // Copied once: a later change of the sprite's size does not reach this node, while its quad,
    // texture and colour are read at each draw.
    setContentSize(sprite->getContentSize());
    return true;
}

void ProgressTimer::setPercentage(float percentage)
{
    m_percentage = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::visibleOutline(std::vector<Vec2>& outline) const
{
    outline.clear();
    const Vertex(&quad)[4] = m_sprite->localQuad();
    const Rect picture(quad[0].x, quad[0].y, quad[3].x - quad[0].x, quad[3].y - quad[0].y);
    const float fraction = m_percentage / 100.0f;
    const Size size = getContentSize();
    if (m_type == Type::Radial) {
        Vec2 centre(m_midpoint.x * size.width, m_midpoint.y * size.height);
        // The midpoint is measured on the content size, which the quad need not fill, so the
        // centre is pulled onto the picture before the sweep.
        centre.x = std::clamp(centre.x, picture.getMinX(), picture.getMaxX());
        centre.y = std::clamp(centre.y, picture.getMinY(), picture.getMaxY());
        radialSweep(picture, centre, fraction, !m_reverse, outline);
        return;
    }
    // A bar: the visible part grows about the midpoint and is pushed back inside the picture.
    const Vec2 half((1.0f - m_barChangeRate.x + fraction * m_barChangeRate.x) * 0.5f,
                    (1.0f - m_barChangeRate.y + fraction * m_barChangeRate.y) * 0.5f);
    // With midpoint (0, 0.5) and rate (1, 0), 25 percent gives half (0.125, 0.5): x runs from
    // -0.125 to 0.125, and keepInside shifts it to 0 to 0.25, the left quarter at full height.
    Vec2 low = m_midpoint - half;
    Vec2 high = m_midpoint + half;
    const auto keepInside = [](float& from, float& to) {
        if (from < 0.0f) {
            to -= from;
            from = 0.0f;
        }
        if (to > 1.0f) {
            from -= to - 1.0f;
            to = 1.0f;
        }
    };
    keepInside(low.x, high.x);
    keepInside(low.y, high.y);
    // A rate below 1 on both axes leaves some extent even at 0 percent, so zero needs its own
    // exit; the empty outline makes draw queue nothing.
    if (fraction <= 0.0f) {
        return;
    }
    const Vec2 a(picture.getMinX() + low.x * picture.size.width, picture.getMinY() + low.y * picture.size.height);
    const Vec2 b(picture.getMinX() + high.x * picture.size.width, picture.getMinY() + high.y * picture.size.height);
    outline.insert(outline.end(), {Vec2(a.x, a.y), Vec2(b.x, a.y), Vec2(b.x, b.y), Vec2(a.x, b.y)});
}

Vertex ProgressTimer::vertexAt(Vec2 point, const Rect& pictureRect) const
{
    const Vertex(&quad)[4] = m_sprite->localQuad();
    const float s = pictureRect.size.width > 0.0f ? (point.x - pictureRect.getMinX()) / pictureRect.size.width : 0.0f;
    const float t = pictureRect.size.height > 0.0f ? (point.y - pictureRect.getMinY()) / pictureRect.size.height : 0.0f;
    // Blending the four corners, rather than a single u and v range, also holds for a quad whose
    // texture coordinates are turned or flipped.
    const Vec2 bottom = lerp(Vec2(quad[0].u, quad[0].v), Vec2(quad[1].u, quad[1].v), s);
    const Vec2 top = lerp(Vec2(quad[2].u, quad[2].v), Vec2(quad[3].u, quad[3].v), s);
    const Vec2 uv = lerp(bottom, top, t);
    Vertex vertex;
    vertex.x = point.x;
    vertex.y = point.y;
    vertex.u = uv.x;
    vertex.v = uv.y;
    return vertex;
}

void ProgressTimer::draw(Renderer& renderer, const Mat4& transform, std::uint32_t /*flags*/)
{
    Texture2D* texture = m_sprite->getTexture();
    std::vector<Vec2>& outline = m_outline;
    visibleOutline(outline);
    if (texture == nullptr || outline.size() < 3) {
        return;
    }
    const Vertex(&quad)[4] = m_sprite->localQuad();
    const Rect picture(quad[0].x, quad[0].y, quad[3].x - quad[0].x, quad[3].y - quad[0].y);
    const Color3B tint = m_sprite->getColor();
    const Color3B own = getDisplayedColor();
    // The sprite is no child, so its own colour and opacity are multiplied here with the node's
    // displayed ones: opacities 128 and 128 give 128 * 128 / 255 = 64.
    const Color4B color(static_cast<std::uint8_t>(tint.r * own.r / 255), static_cast<std::uint8_t>(tint.g * own.g / 255),
                        static_cast<std::uint8_t>(tint.b * own.b / 255),
                        static_cast<std::uint8_t>(m_sprite->getOpacity() * getDisplayedOpacity() / 255));
    std::vector<Vertex>& vertices = m_vertices;
    vertices.clear();
    for (Vec2 point : outline) {
        Vertex vertex = vertexAt(point, picture);
        const Vec2 world = transform.transformPoint(point);
        vertex.x = world.x;
        vertex.y = world.y;
        vertex.color = color;
        vertices.push_back(vertex);
    }
    // Both shapes are convex fans about their first point.
    std::vector<std::uint16_t>& indices = m_indices;
    indices.clear();
    // Four corners give (0, 1, 2) and (0, 2, 3).
    for (std::size_t i = 1; i + 1 < vertices.size(); ++i) {
        indices.insert(indices.end(), {0, static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(i + 1)});
    }
    renderer.addTriangles(getGlobalZOrder(), texture, m_sprite->getGLProgram(), m_sprite->getBlendFunc(),
                          vertices.data(), vertices.size(), indices.data(), indices.size());
}

} // namespace engine
