#pragma once
// A sprite whose picture is stretched to a size of its own while its borders ("caps", in picture
// pixels) keep their width: the corners stay as drawn, the edges stretch along one axis and the
// middle along both. Without caps the whole picture stretches. It is still a Sprite, so a shader
// program set on it (the grey look of a locked button) applies to all nine parts.
#include "engine/scene/Sprite.h"
#include "engine/ui/LayoutDefinition.h"

namespace engine::ui {

class NineSliceSprite : public Sprite
{
public:
    static NineSliceSprite* create();

    /// Shows the whole picture, keeping the size set with `setSize` (the picture's own until then).
    void setPicture(Texture2D* texture);
    /// The size the picture is stretched to.
    void setSize(const Size& size);
    void setCaps(const Caps& caps) { m_caps = caps; }
    const Caps& getCaps() const { return m_caps; }

    void draw(Renderer& renderer, const Mat4& transform, std::uint32_t flags) override;

private:
    Caps m_caps;
    bool m_hasSize = false;
    Size m_size;
};

} // namespace engine::ui
