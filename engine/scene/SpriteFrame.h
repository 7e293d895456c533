#pragma once
// One picture of a sprite sheet: a rectangle of a texture, possibly trimmed and stored turned.
//
//  - rect: the trimmed picture's pixels in the texture, with its unturned width and height;
//    when `rotated`, the texture holds it turned 90 degrees clockwise (rect.w tall, rect.h wide);
//  - originalSize: the untrimmed picture's size (a sprite showing the frame has this content size);
//  - offset: the trimmed rectangle's centre relative to the untrimmed centre, y up.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine {

class SpriteFrame : public Ref
{
public:
    /// The whole of `rect` as an untrimmed, unturned picture. Autoreleased; null without a texture.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize);

    bool init(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize);

    Texture2D* getTexture() const { return m_texture.get(); }
    const Rect& getRect() const { return m_rect; }
    bool isRotated() const { return m_rotated; }
    Vec2 getOffset() const { return m_offset; }
    Size getOriginalSize() const { return m_originalSize; }

private:
    RefPtr<Texture2D> m_texture;
    Rect m_rect;
    bool m_rotated = false;
    Vec2 m_offset;
    Size m_originalSize;
};

} // namespace engine
