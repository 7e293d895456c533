#pragma once
// Text drawn from a glyph picture: one row of equal glyphs in character order, the first glyph
// standing for `firstCharacter`. A character without a glyph leaves a blank of one glyph's width.
#include "engine/ui/Widget.h"

#include <string>
#include <vector>

namespace engine {
class Sprite;
class Texture2D;
}

namespace engine::ui {

class TextAtlas : public Widget
{
public:
    static TextAtlas* create();

    /// False (with one log line) when the picture cannot be loaded or the glyph size is not
    /// positive; the atlas then keeps its old glyphs.
    bool setAtlas(const std::string& file, const Size& itemSize, char firstCharacter);
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    /// How many glyphs the picture holds.
    int getGlyphCount() const;

protected:
    Widget* makeEmptyCopy() const override { return create(); }
    void copyPropertiesFrom(const Widget& source) override;

private:
    void rebuildGlyphs();

    std::string m_file;
    RefPtr<Texture2D> m_texture;
    Size m_itemSize;
    char m_firstCharacter = '0';
    std::string m_text;
    std::vector<Sprite*> m_glyphs;
};

} // namespace engine::ui
