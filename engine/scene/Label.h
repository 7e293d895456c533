#pragma once
// Text in the system font, drawn from the shared glyph atlas: one quad per glyph (two with an
// outline, shadow or glow: the effects under all the glyphs, the glyphs over them). The setters
// only mark the label; its quads are laid out again at the next visit or draw, or when the
// content size is asked for through the label. Only glyphs never drawn before in the style are
// rasterised.
//
// The content size is the text's picture: the text's extent (plus room for outline, shadow and
// glow), or the fixed dimensions when set. The anchor is the centre. The node's colour and
// opacity tint the text and its effects.
//
// Usage:
//     Label* toast = Label::createWithSystemFont("Saved", "", 40, Size(600, 100),
//                                                TextHAlignment::Center, TextVAlignment::Center);
//     toast->setTextColor(Color4B::white());
//     toast->enableBold();
#include <string>

#include <vector>

#include "engine/render/FontRasterizer.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/QuadBuilder.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class Label : public Node
{
public:
    /// `fontName` names a system font family; empty for the default one.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size(),
                                       TextHAlignment hAlignment = TextHAlignment::Left,
                                       TextVAlignment vAlignment = TextVAlignment::Top);
    static Label* create();

    Label();
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return m_style.fontSize; }
    /// A system font family (see TextStyle::fontName); empty for the default face.
    void setSystemFontName(const std::string& name);
    const std::string& getSystemFontName() const { return m_style.fontName; }
    /// 0 on a side fits that side to the text; a fixed width wraps the lines.
    void setDimensions(float width, float height);
    Size getDimensions() const { return m_style.dimensions; }
    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment);
    void setVerticalAlignment(TextVAlignment vAlignment);
    TextHAlignment getHorizontalAlignment() const { return m_style.hAlignment; }
    TextVAlignment getVerticalAlignment() const { return m_style.vAlignment; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return m_style.textColor; }

    void enableBold();
    void enableOutline(const Color4B& color, int size = 1);
    /// Offset in design units, y up; blur in pixels (0 for a hard shadow).
    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 128), const Size& offset = Size(2, -2), int blur = 0);
    void enableGlow(const Color4B& color);
    /// Removes bold, outline, shadow and glow.
    void disableEffect();
    const TextStyle& getTextStyle() const { return m_style; }

    /// Lays the quads out now if they are out of date, so the content size is current.
    void updateContent();
    const Size& getContentSizeAfterUpdate();
    /// Current also right after a setter.
    const Size& getContentSize() { return getContentSizeAfterUpdate(); }
    Rect getBoundingBox();

    void visit(Renderer& renderer, const Mat4& parentTransform, std::uint32_t parentFlags) override;
    void draw(Renderer& renderer, const Mat4& transform, std::uint32_t flags) override;

private:
    /// One glyph cell, in the label's own space.
    struct GlyphQuad
    {
        Texture2D* texture = nullptr;
        Rect rect;
        TexRect uv;
        /// Tinted by the text colour (a glyph body), else by the node's colour only (effects).
        bool body = false;
    };

    void markDirty() { m_dirty = true; }
    void addCell(const GlyphAtlas::Cell& cell, int x, int top, bool body);

    std::string m_text;
    TextStyle m_style;
    std::vector<GlyphQuad> m_quads;
    Size m_pictureSize;
    bool m_dirty = true;
};

} // namespace engine
