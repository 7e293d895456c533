/*
 * Lays out a string as a line of sprites cut from one texture, one cell per byte of text. setAtlas
 * and setString may come in either order: both store their input and end in rebuildGlyphs, which
 * sizes the widget from the text and, once there is a texture, makes new sprites.
 */
#include "engine/ui/TextAtlas.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace engine::ui {

TextAtlas* TextAtlas::create()
{
    return make<TextAtlas>();
}

bool TextAtlas::setAtlas(const std::string& file, const Size& itemSize, char firstCharacter)
{
    // Refused before a field changes, because getGlyphCount and rebuildGlyphs divide by these
    // sizes.
    if (itemSize.width < 1.0f || itemSize.height < 1.0f) {
        return false;
    }
    Texture2D* texture = TextureCache::instance().addImage(file);
    if (texture == nullptr) {
        return false;
    }
    m_file = file;
    m_texture = texture;
    m_itemSize = itemSize;
    m_firstCharacter = firstCharacter;
    rebuildGlyphs();
    return true;
}

void TextAtlas::setString(const std::string& text)
{
    m_text = text;
    rebuildGlyphs();
}

int TextAtlas::getGlyphCount() const
{
    if (!m_texture) {
        return 0;
    }
    const Size picture = m_texture->getContentSize();
    return static_cast<int>(picture.width / m_itemSize.width) * static_cast<int>(picture.height / m_itemSize.height);
}

void TextAtlas::rebuildGlyphs()
{
    for (Sprite* glyph : m_glyphs) {
        glyph->removeFromParent();
    }
    m_glyphs.clear();
    setContentSize({m_itemSize.width * static_cast<float>(m_text.size()), m_itemSize.height});
    if (!m_texture) {
        return;
    }
    const int columns = static_cast<int>(m_texture->getContentSize().width / m_itemSize.width);
    const int glyphCount = getGlyphCount();
    for (std::size_t i = 0; i < m_text.size(); ++i) {
        // Unsigned bytes keep codes above 127 from turning negative. With 20 by 20 cells, a 100 by
        // 40 picture gives 5 columns and 10 glyphs; if '0' is first, '7' has index 7, column 2,
        // row 1, so its rectangle starts at (40, 20).
        const int index = static_cast<unsigned char>(m_text[i]) - static_cast<unsigned char>(m_firstCharacter);
        // A picture narrower than one cell gives 0 columns but also 0 glyphs, so this skip keeps
        // the modulo below from dividing by zero.
        if (index < 0 || index >= glyphCount) {
            continue;
        }
        const float column = static_cast<float>(index % columns);
        const float row = static_cast<float>(index / columns);
        Sprite* glyph = Sprite::createWithTexture(
            m_texture.get(), Rect(column * m_itemSize.width, row * m_itemSize.height, m_itemSize.width, m_itemSize.height));
        if (glyph == nullptr) {
            continue;
        }
        glyph->setAnchorPoint({0.0f, 0.0f});
        glyph->setPosition(m_itemSize.width * static_cast<float>(i), 0.0f);
        addChild(glyph, kInternalZOrder);
        m_glyphs.push_back(glyph);
    }
}

void TextAtlas::copyPropertiesFrom(const Widget& source)
{
    Widget::copyPropertiesFrom(source);
    if (const auto* atlas = dynamic_cast<const TextAtlas*>(&source)) {
        m_file = atlas->m_file;
        m_texture = atlas->m_texture;
        m_itemSize = atlas->m_itemSize;
        m_firstCharacter = atlas->m_firstCharacter;
        // Comes last because rebuildGlyphs reads the fields copied above.
        setString(atlas->m_text);
    }
}

} // namespace engine::ui
