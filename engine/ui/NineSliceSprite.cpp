/*
 * Draws a sprite frame as up to nine quads. The frame's rectangle and the node's box are cut at
 * the same caps by splitSpan, and each picture cell is then drawn into its matching node cell,
 * which is where the stretching happens. The caps are read at draw time, so changing them needs no
 * further call.
 */
#include "engine/ui/NineSliceSprite.h"

#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine::ui {

namespace {

/// Three spans along one axis: the two caps, shrunk together when they do not fit, and the rest.
void splitSpan(float total, float firstCap, float secondCap, float (&edges)[4])
{
    const float caps = firstCap + secondCap;
    // Caps of 30 and 10 in a span of 100 give the edges 0, 30, 90, 100. In a span of 20 they are
    // halved to 15 and 5, giving 0, 15, 15, 20 with an empty middle, so the caps never overlap.
    const float shrink = caps > total && caps > 0.0f ? total / caps : 1.0f;
    edges[0] = 0.0f;
    edges[1] = firstCap * shrink;
    edges[2] = total - secondCap * shrink;
    edges[3] = total;
}

} // namespace

NineSliceSprite* NineSliceSprite::create()
{
    return make<NineSliceSprite>();
}

void NineSliceSprite::setPicture(Texture2D* texture)
{
    setTexture(texture);
    // The chosen size is set again after the texture, so it holds whatever size setTexture leaves
    // behind.
    if (m_hasSize) {
        setContentSize(m_size);
    }
}

void NineSliceSprite::setSize(const Size& size)
{
    m_hasSize = true;
    m_size = size;
    setContentSize(size);
}

void NineSliceSprite::draw(Renderer& renderer, const Mat4& transform, std::uint32_t flags)
{
    SpriteFrame* frame = getSpriteFrame();
    // The cuts below take the frame to lie upright in its texture, so a rotated one is left to the
    // plain sprite drawing, without caps.
    if (frame == nullptr || frame->isRotated()) {
        Sprite::draw(renderer, transform, flags);
        return;
    }
    const Rect& rect = frame->getRect();
    const Size texture = frame->getTexture()->getContentSize();
    const Size& size = getContentSize();

    // Picture edges in texture pixels (x right, y down) and node edges (x right, y up).
    float pictureX[4];
    float pictureY[4];
    splitSpan(rect.size.width, m_caps.left, m_caps.right, pictureX);
    splitSpan(rect.size.height, m_caps.top, m_caps.bottom, pictureY);
    float nodeX[4];
    float nodeY[4];
    splitSpan(size.width, m_caps.left, m_caps.right, nodeX);
    // Bottom comes first here and top first in the picture split, as the two y axes run in
    // opposite directions. With unequal caps, the same order in both would cut the wrong ends.
    splitSpan(size.height, m_caps.bottom, m_caps.top, nodeY);

    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    for (int row = 0; row < 3; ++row) {
        // Node rows count from the bottom, picture rows from the top.
        const int pictureRow = 2 - row;
        for (int column = 0; column < 3; ++column) {
            // Skips a cap of zero width or a middle squeezed out by the caps. Node spans alone are
            // tested: if the caps use up the picture but not the node, the middle is still drawn,
            // from a picture span of zero width.
            if (nodeX[column + 1] <= nodeX[column] || nodeY[row + 1] <= nodeY[row]) {
                continue;
            }
            // Coordinates are fractions of the whole texture, so the frame's origin is added
            // first: a frame at x 100 cut at 10 in a texture 400 wide gives 0.275.
            const float u0 = (rect.origin.x + pictureX[column]) / texture.width;
            const float u1 = (rect.origin.x + pictureX[column + 1]) / texture.width;
            const float vTop = (rect.origin.y + pictureY[pictureRow]) / texture.height;
            const float vBottom = (rect.origin.y + pictureY[pictureRow + 1]) / texture.height;
            const Vec2 corners[4] = {{nodeX[column], nodeY[row]},
                                     {nodeX[column + 1], nodeY[row]},
                                     {nodeX[column], nodeY[row + 1]},
                                     {nodeX[column + 1], nodeY[row + 1]}};
            // Both arrays follow the order of corners: bottom left, bottom right, top left, top
            // right.
            const float us[4] = {u0, u1, u0, u1};
            const float vs[4] = {vBottom, vBottom, vTop, vTop};
            Vertex quad[4];
            for (int i = 0; i < 4; ++i) {
                const Vec2 p = transform.transformPoint(corners[i]);
                quad[i] = Vertex{p.x, p.y, 0.0f, color, us[i], vs[i]};
            }
            renderer.addQuad(getGlobalZOrder(), frame->getTexture(), getGLProgram(), getBlendFunc(), quad);
        }
    }
}

} // namespace engine::ui
