/*
 * Transforms the four corners of a rectangle one by one, so a rotated or skewed quad comes out
 * right, and gives each its texture coordinate and the shared colour.
 */
#include "engine/render/QuadBuilder.h"

namespace engine {

void buildQuad(Vertex (&quad)[4], const Mat4& transform, const Rect& rect, Color4B color, const TexRect& texture)
{
    const float xs[4] = {rect.getMinX(), rect.getMaxX(), rect.getMinX(), rect.getMaxX()};
    const float ys[4] = {rect.getMinY(), rect.getMinY(), rect.getMaxY(), rect.getMaxY()};
    const float us[4] = {texture.left, texture.right, texture.left, texture.right};
    // v grows downwards, so the two lower corners, which come first, take the bottom v.
    const float vs[4] = {texture.bottom, texture.bottom, texture.top, texture.top};
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = transform.transformPoint(Vec2(xs[i], ys[i]));
        quad[i].x = p.x;
        quad[i].y = p.y;
        quad[i].z = 0.0f;
        quad[i].color = color;
        quad[i].u = us[i];
        quad[i].v = vs[i];
    }
}

} // namespace engine
