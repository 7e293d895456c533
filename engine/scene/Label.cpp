/*
 * Turns a string and a style into textured quads that are kept between frames and rebuilt only
 * after a setter has marked them stale. updateContent consumes that mark: it asks the rasterizer
 * for a layout, takes the content size from it and passes the glyph cells to addCell, which clips
 * them and flips them into y-up space. Code that depends on the size or the quads runs
 * updateContent first, so a run of setters costs one layout as long as no size is asked for in
 * between.
 */
#include "engine/scene/Label.h"

#include <algorithm>

#include "engine/render/GLProgramCache.h"
#include "engine/render/QuadBuilder.h"
#include "engine/render/Renderer.h"

namespace engine {

// A font size of zero or less is refused by setSystemFontSize, so the label then keeps the default
// size of its style.
Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    Label* label = create();
    if (label == nullptr) {
        return nullptr;
    }
    label->setSystemFontName(fontName);
    label->setSystemFontSize(fontSize);
    label->setDimensions(dimensions.width, dimensions.height);
    label->setAlignment(hAlignment, vAlignment);
    label->setString(text);
    return label;
}

Label* Label::create()
{
    return make<Label>();
}

Label::Label()
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

bool Label::init()
{
    return Node::init();
}

void Label::setString(const std::string& text)
{
    // Setting the same text again keeps the quads, so a caller may do it every frame for the cost
    // of a comparison.
    if (text != m_text) {
        m_text = text;
        markDirty();
    }
}

void Label::setSystemFontName(const std::string& name)
{
    if (name != m_style.fontName) {
        m_style.fontName = name;
        markDirty();
    }
}

void Label::setSystemFontSize(float size)
{
    // The comparison with zero also rejects NaN; a refused size leaves the earlier one in force.
    if (size > 0.0f && size != m_style.fontSize) {
        m_style.fontSize = size;
        markDirty();
    }
}

void Label::setDimensions(float width, float height)
{
    // A negative side becomes 0, the value for a side that fits the text: (-5, 40) is stored as
    // (0, 40).
    m_style.dimensions = Size(std::max(0.0f, width), std::max(0.0f, height));
    markDirty();
}

void Label::setAlignment(TextHAlignment hAlignment)
{
    setHorizontalAlignment(hAlignment);
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    m_style.hAlignment = hAlignment;
    m_style.vAlignment = vAlignment;
    markDirty();
}

void Label::setHorizontalAlignment(TextHAlignment hAlignment)
{
    m_style.hAlignment = hAlignment;
    markDirty();
}

void Label::setVerticalAlignment(TextVAlignment vAlignment)
{
    m_style.vAlignment = vAlignment;
    markDirty();
}

void Label::setTextColor(const Color4B& color)
{
    m_style.textColor = color;
    markDirty();
}

void Label::enableBold()
{
    m_style.bold = true;
    markDirty();
}

void Label::enableOutline(const Color4B& color, int size)
{
    m_style.outlineColor = color;
    // There is no separate outline switch: size 0 means no outline, and disableEffect relies on
    // that.
    m_style.outlineSize = std::max(0, size);
    markDirty();
}

void Label::enableShadow(const Color4B& color, const Size& offset, int blur)
{
    m_style.shadow = true;
    m_style.shadowColor = color;
    m_style.shadowOffset = Vec2(offset.width, offset.height);
    m_style.shadowBlur = std::max(0, blur);
    markDirty();
}

void Label::enableGlow(const Color4B& color)
{
    m_style.glow = true;
    m_style.glowColor = color;
    markDirty();
}

void Label::disableEffect()
{
    // Only the switches are reset. Colours, offset and blur stay in the style, and the enable
    // calls overwrite them.
    m_style.bold = false;
    m_style.outlineSize = 0;
    m_style.shadow = false;
    m_style.glow = false;
    markDirty();
}

void Label::updateContent()
{
    if (!m_dirty) {
        return;
    }
    // Cleared before the work, so an empty result also counts as current and is not laid out again
    // until the next setter.
    m_dirty = false;
    // Must come before the early return below, or a label set to empty text would go on drawing
    // its old glyphs.
    m_quads.clear();
    // Labels lay out on the main thread one at a time, into one layout whose room is kept.
    static TextLayout layout;
    FontRasterizer::instance().layout(m_text, m_style, layout);
    if (layout.width <= 0 || layout.height <= 0) {
        m_pictureSize = Size();
        setContentSize(m_style.dimensions);
        return;
    }
    // Set before any addCell call, which clips against this size and uses its height to flip y.
    m_pictureSize = Size(static_cast<float>(layout.width), static_cast<float>(layout.height));
    setContentSize(m_pictureSize);
    GlyphAtlas& atlas = GlyphAtlas::instance();
    // All effects first, so no glyph's halo or outline covers its neighbour's body.
    for (const bool body : {false, true}) {
        for (const TextLayout::PlacedGlyph& placed : layout.glyphs) {
            // Layout is y down, and the glyph's top is measured upwards from the baseline: with
            // the baseline at 30 and a top of 22 the cell starts at row 8.
            const GlyphAtlas::Glyph& glyph = atlas.glyph(placed.code, m_style);
            addCell(body ? glyph.body : glyph.effects, placed.penX + glyph.left, placed.baseline - glyph.top, body);
        }
    }
}

void Label::addCell(const GlyphAtlas::Cell& cell, int x, int top, bool body)
{
    if (cell.texture == nullptr) {
        return;
    }
    // Picture space (y down) to the label's space (y up), cut to the picture as it would be.
    const float left = static_cast<float>(x);
    const float right = left + static_cast<float>(cell.width);
    const float topY = static_cast<float>(top);
    const float bottomY = topY + static_cast<float>(cell.height);
    const float cutLeft = std::max(left, 0.0f);
    const float cutRight = std::min(right, m_pictureSize.width);
    const float cutTop = std::max(topY, 0.0f);
    const float cutBottom = std::min(bottomY, m_pictureSize.height);
    // Drops cells wholly outside the picture. It also drops cells of zero width or height, which
    // keeps the divisions in u and v below from dividing by zero.
    if (cutLeft >= cutRight || cutTop >= cutBottom) {
        return;
    }
    // Moves the texture edge in step with the clipped edge: a cell 10 wide at x = -2 with u from
    // 0.2 to 0.4 is cut at 0, giving 0.2 + 0.2 * 2 / 10 = 0.24.
    const auto u = [&cell, left, right](float at) {
        return cell.uv.left + (cell.uv.right - cell.uv.left) * (at - left) / (right - left);
    };
    const auto v = [&cell, topY, bottomY](float at) {
        return cell.uv.top + (cell.uv.bottom - cell.uv.top) * (at - topY) / (bottomY - topY);
    };
    GlyphQuad quad;
    quad.texture = cell.texture;
    // The lower edge in y-up space comes from the cut bottom: in a picture 40 high, rows 8 to 30
    // become y = 10 with height 22.
    quad.rect = Rect(cutLeft, m_pictureSize.height - cutBottom, cutRight - cutLeft, cutBottom - cutTop);
    quad.uv = TexRect{u(cutLeft), v(cutTop), u(cutRight), v(cutBottom)};
    quad.body = body;
    m_quads.push_back(quad);
}

const Size& Label::getContentSizeAfterUpdate()
{
    updateContent();
    // The Node qualifier is needed: Label's own getContentSize calls this method, so an
    // unqualified call would recurse without end.
    return Node::getContentSize();
}

Rect Label::getBoundingBox()
{
    updateContent();
    return Node::getBoundingBox();
}

// A label that is hidden or out of sight keeps its dirty mark and costs no layout until it is
// shown.
void Label::visit(Renderer& renderer, const Mat4& parentTransform, std::uint32_t parentFlags)
{
    // The anchor is placed by the content size: lay out before the transform is made.
    if (isVisible() && !isOutOfSight()) {
        updateContent();
    }
    Node::visit(renderer, parentTransform, parentFlags);
}

void Label::draw(Renderer& renderer, const Mat4& transform, std::uint32_t /*flags*/)
{
    // Returns at once when visit has just laid the text out; it matters if a setter ran since, for
    // example while a child below was being drawn.
    updateContent();
    if (m_quads.empty()) {
        return;
    }
    const Color3B tint = getDisplayedColor();
    const std::uint8_t opacity = getDisplayedOpacity();
    const Color4B effects(tint, opacity);
    // Multiplies two channels as fractions of 255, rounded to nearest: 200 and 100 give 20127 /
    // 255 = 78, and 255 leaves the other value unchanged.
    const auto times = [](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>((a * b + 127) / 255); };
    const Color4B text(times(tint.r, m_style.textColor.r), times(tint.g, m_style.textColor.g),
                       times(tint.b, m_style.textColor.b), times(opacity, m_style.textColor.a));
    GLProgram* program = GLProgramCache::instance().getGLProgram(ShaderId::PositionTextureColor);
    for (const GlyphQuad& glyph : m_quads) {
        Vertex quad[4];
        buildQuad(quad, transform, glyph.rect, glyph.body ? text : effects, glyph.uv);
        renderer.addQuad(getGlobalZOrder(), glyph.texture, program, BlendFunc::alphaNonPremultiplied(), quad);
    }
}

} // namespace engine
