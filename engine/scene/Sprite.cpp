/*
 * Turns a sprite frame into a textured quad and hands it to the renderer. Files, textures and
 * sheet frames all end up in setSpriteFrame, which stores the frame, takes its untrimmed size as
 * content size and has updateQuad compute the corners in node space. A flip reruns updateQuad,
 * whereas draw only transforms the stored corners and adds the current colour. A null frame means
 * an empty sprite, and updateQuad and draw both return early for it.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Ref.h"
#include "engine/host/Console.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {
Sprite* Sprite::create()
{
    return make<Sprite>();
}

Sprite* Sprite::create(const std::string& filename)
{
    return makeVia(&Sprite::initWithFile, filename);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    return makeVia(&Sprite::initWithSpriteFrame, frame);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName)
{
    return createWithSpriteFrame(SpriteFrameCache::instance().getSpriteFrameByName(frameName));
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    const Rect whole = texture != nullptr ? Rect(Vec2(), texture->getContentSize()) : Rect();
    return createWithTexture(texture, whole);
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect)
{
    return makeVia(&Sprite::initWithTexture, texture, rect);
}

Sprite::Sprite()
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

bool Sprite::init()
{
    return Node::init();
}

bool Sprite::initWithFile(const std::string& filename)
{
    if (!init()) {
        return false;
    }
    // A picture that fails to load does not fail the init, so the caller still gets a sprite, only
    // an empty one.
    setTexture(filename);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (!init()) {
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect)
{
    if (!init()) {
        return false;
    }
    // A null texture gives a null frame, so this too succeeds with an empty sprite.
    setSpriteFrame(SpriteFrame::create(texture, rect));
    return true;
}

void Sprite::setTexture(const std::string& filename)
{
    Texture2D* texture = TextureCache::instance().addImage(filename);
    if (texture == nullptr) {
        writeConsoleLine("sprite: picture " + filename + " cannot be shown; the sprite stays empty");
    }
    // Also passes on null, which clears whatever picture the sprite showed before.
    setTexture(texture);
}

void Sprite::setTexture(Texture2D* texture)
{
    // Wraps the whole texture in a frame of its own, so the quad code has to deal with frames
    // only.
    setSpriteFrame(texture != nullptr ? SpriteFrame::create(texture, Rect(Vec2(), texture->getContentSize())) : nullptr);
}

Texture2D* Sprite::getTexture() const
{
    return m_frame ? m_frame->getTexture() : nullptr;
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    // Stored first because updateQuad reads m_frame. For null the size becomes zero and the old
    // corners stay in m_quad, but draw does not use them.
    m_frame = frame;
    setContentSize(frame != nullptr ? frame->getOriginalSize() : Size());
    updateQuad();
}

void Sprite::setSpriteFrame(const std::string& frameName)
{
    SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(frameName);
    // An unknown name keeps the current picture, whereas passing a null frame to the other
    // overload empties the sprite.
    if (frame != nullptr) {
        setSpriteFrame(frame);
    }
}

void Sprite::setFlippedX(bool flipped)
{
    m_flippedX = flipped;
    updateQuad();
}

void Sprite::setFlippedY(bool flipped)
{
    m_flippedY = flipped;
    updateQuad();
}

void Sprite::setGLProgram(GLProgram* program)
{
    m_program = program;
}

GLProgram* Sprite::getGLProgram() const
{
    // The built-in program is looked up on each call and not stored, so a null m_program keeps
    // meaning the default.
    return m_program ? m_program.get() : GLProgramCache::instance().getGLProgram(ShaderId::PositionTextureColor);
}

void Sprite::showAnimationFrame(Ref* frame)
{
    if (auto* spriteFrame = dynamic_cast<SpriteFrame*>(frame)) {
        setSpriteFrame(spriteFrame);
    }
}

void Sprite::updateQuad()
{
    if (!m_frame) {
        return;
    }
    const Rect& rect = m_frame->getRect();
    const Size original = m_frame->getOriginalSize();
    Vec2 offset = m_frame->getOffset();
    // The trim margins must mirror along with the picture. With an original width of 100, a
    // trimmed width of 60 and an offset of 10, the quad spans 30 to 90; flipped it spans 10 to 70,
    // and the margin of 10 moves from right to left.
    if (m_flippedX) {
        offset.x = -offset.x;
    }
    if (m_flippedY) {
        offset.y = -offset.y;
    }
    // The trimmed rectangle inside the untrimmed one, y up.
    const float left = (original.width - rect.size.width) * 0.5f + offset.x;
    const float bottom = (original.height - rect.size.height) * 0.5f + offset.y;
    const float xs[4] = {left, left + rect.size.width, left, left + rect.size.width};
    const float ys[4] = {bottom, bottom, bottom + rect.size.height, bottom + rect.size.height};

    // Texture coordinates of the picture's corners (texture rows run top-down).
    const Size texture = m_frame->getTexture()->getContentSize();
    const float texLeft = rect.origin.x / texture.width;
    const float texTop = rect.origin.y / texture.height;
    // A turned frame swaps its sides in the texture: a 60 by 40 picture takes up an area 40 wide
    // and 60 high there.
    const float texWide = (m_frame->isRotated() ? rect.size.height : rect.size.width) / texture.width;
    const float texHigh = (m_frame->isRotated() ? rect.size.width : rect.size.height) / texture.height;
    // Corners in quad order: bottom-left, bottom-right, top-left, top-right of the picture.
    float us[4];
    float vs[4];
    if (m_frame->isRotated()) {
        // Stored turned 90 degrees clockwise: the picture's top-left lies at the stored top-right.
        const float u0 = texLeft;
        const float u1 = texLeft + texWide;
        const float v0 = texTop;
        const float v1 = texTop + texHigh;
        // In quad order, the picture's bottom-left is the stored top-left, its bottom-right the
        // stored bottom-left, its top-left the stored top-right and its top-right the stored
        // bottom-right.
        const float ru[4] = {u0, u0, u1, u1};
        const float rv[4] = {v0, v1, v0, v1};
        std::copy(ru, ru + 4, us);
        std::copy(rv, rv + 4, vs);
    } else {
        const float nu[4] = {texLeft, texLeft + texWide, texLeft, texLeft + texWide};
        const float nv[4] = {texTop + texHigh, texTop + texHigh, texTop, texTop};
        std::copy(nu, nu + 4, us);
        std::copy(nv, nv + 4, vs);
    }
    // A flip mirrors the picture: each corner takes the texture coordinates of its mirror.
    static const int mirrorX[4] = {1, 0, 3, 2};
    static const int mirrorY[4] = {2, 3, 0, 1};
    for (int i = 0; i < 4; ++i) {
        // The coordinates are already in the picture's own corner order, so the same swap serves
        // turned and unturned frames. With both flips corner 0 goes to 1 and then to 3, the
        // opposite corner.
        int source = i;
        if (m_flippedX) {
            source = mirrorX[source];
        }
        if (m_flippedY) {
            source = mirrorY[source];
        }
        m_quad[i].x = xs[i];
        m_quad[i].y = ys[i];
        m_quad[i].u = us[source];
        m_quad[i].v = vs[source];
    }
}

void Sprite::draw(Renderer& renderer, const Mat4& transform, std::uint32_t /*flags*/)
{
    if (!m_frame) {
        return;
    }
    // Read at every draw, so a change of colour or opacity needs no new quad.
    const Color3B color = getDisplayedColor();
    const Color4B vertexColor(color, getDisplayedOpacity());
    Vertex world[4];
    for (int i = 0; i < 4; ++i) {
        // Works on a copy, because m_quad must stay in node space for the next draw and for users
        // of localQuad.
        world[i] = m_quad[i];
        const Vec2 p = transform.transformPoint(Vec2(m_quad[i].x, m_quad[i].y));
        world[i].x = p.x;
        world[i].y = p.y;
        world[i].color = vertexColor;
    }
    // The corners arrive already transformed, so sprites at different places can still share a
    // batch.
    renderer.addQuad(getGlobalZOrder(), m_frame->getTexture(), getGLProgram(), m_blend, world);
}

} // namespace engine
