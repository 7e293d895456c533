#pragma once
// Quads for the renderer from a node-space rectangle.
#include "engine/base/Geometry.h"
#include "engine/base/Mat4.h"
#include "engine/render/RenderTypes.h"

namespace engine {

/// Texture coordinates of a quad's picture: the left and right u, the v of its top and bottom edges.
struct TexRect
{
    float left = 0.0f;
    float top = 0.0f;
    float right = 1.0f;
    float bottom = 1.0f;
};

/// Fills `quad` (bottom-left, bottom-right, top-left, top-right) with `rect` moved by `transform`.
void buildQuad(Vertex (&quad)[4], const Mat4& transform, const Rect& rect, Color4B color, const TexRect& texture = {});

} // namespace engine
