#include "engine/render/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {
constexpr int kPageSide = 1024;
// Transparent pixels between cells, so filtering a scaled label never reads a neighbour.
constexpr int kGap = 2;

/// The picture with `border` transparent pixels around it: a cell is drawn with the gap around it,
/// since the page has no pixels of its own there.
Image withClearBorder(const Image& picture, int border)
{
    Image framed(picture.width() + 2 * border, picture.height() + 2 * border);
    for (int row = 0; row < picture.height(); ++row) {
        std::copy_n(picture.pixelAt(0, row), static_cast<std::size_t>(picture.width()) * 4,
                    framed.pixelAt(border, row + border));
    }
    return framed;
}

std::int32_t packed(Color4B color)
{
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(color.r) << 24) | (static_cast<std::uint32_t>(color.g) << 16) |
                                     (static_cast<std::uint32_t>(color.b) << 8) | color.a);
}
} // namespace

GlyphAtlas& GlyphAtlas::instance()
{
    static GlyphAtlas atlas;
    return atlas;
}

bool GlyphAtlas::Key::operator==(const Key& other) const
{
    return code == other.code && fontName == other.fontName && std::memcmp(look, other.look, sizeof(look)) == 0;
}

std::size_t GlyphAtlas::KeyHash::operator()(const Key& key) const
{
    std::size_t hash = std::hash<char32_t>()(key.code) ^ std::hash<std::string>()(key.fontName);
    for (std::int32_t value : key.look) {
        hash = hash * 1000003u ^ static_cast<std::size_t>(static_cast<std::uint32_t>(value));
    }
    return hash;
}

GlyphAtlas::Key GlyphAtlas::keyOf(char32_t code, const TextStyle& style)
{
    // Everything of the style that changes a glyph's pixels; fields of effects that are off
    // stay 0, so they do not tell equal looks apart.
    Key key;
    key.code = code;
    key.fontName = style.fontName;
    key.look[0] = static_cast<std::int32_t>(std::lround(style.fontSize * 16.0f));
    key.look[1] = style.bold ? 1 : 0;
    key.look[2] = std::max(0, style.outlineSize);
    key.look[3] = style.outlineSize > 0 ? packed(style.outlineColor) : 0;
    if (style.shadow) {
        key.look[4] = 1;
        key.look[5] = static_cast<std::int32_t>(std::lround(style.shadowOffset.x * 16.0f));
        key.look[6] = static_cast<std::int32_t>(std::lround(style.shadowOffset.y * 16.0f));
        key.look[7] = style.shadowBlur;
        key.look[8] = packed(style.shadowColor);
    }
    if (style.glow) {
        key.look[9] = 1;
        key.look[10] = packed(style.glowColor);
    }
    return key;
}

const GlyphAtlas::Glyph& GlyphAtlas::glyph(char32_t code, const TextStyle& style)
{
    Key key = keyOf(code, style);
    if (auto found = m_glyphs.find(key); found != m_glyphs.end()) {
        return found->second.glyph;
    }
    if (code >= U'0' && code <= U'9') {
        // A number soon shows its other digits (a counter rolls, a ball's number falls): all ten
        // are made now, so no later frame of that number rasterises.
        for (char32_t digit = U'0'; digit <= U'9'; ++digit) {
            key.code = digit;
            if (digit != code && m_glyphs.find(key) == m_glyphs.end()) {
                m_glyphs.emplace(key, make(digit, style));
            }
        }
        key.code = code;
    }
    return m_glyphs.emplace(key, make(code, style)).first->second.glyph;
}

GlyphAtlas::Entry GlyphAtlas::make(char32_t code, const TextStyle& style)
{
    const GlyphCells cells = FontRasterizer::instance().glyphCells(code, style);
    Entry entry{Glyph(), style};
    entry.glyph.left = cells.left;
    entry.glyph.top = cells.top;
    if (!cells.effects.empty()) {
        entry.glyph.effects = place(cells.effects);
    }
    if (!cells.body.empty()) {
        entry.glyph.body = place(cells.body);
    }
    return entry;
}

void GlyphAtlas::redraw(Texture2D& page)
{
    for (const auto& [key, entry] : m_glyphs) {
        const Glyph& glyph = entry.glyph;
        if (glyph.effects.texture != &page && glyph.body.texture != &page) {
            continue;
        }
        const GlyphCells cells = FontRasterizer::instance().glyphCells(key.code, entry.style);
        for (const auto& [cell, picture] : {std::pair{&glyph.effects, &cells.effects}, std::pair{&glyph.body, &cells.body}}) {
            if (cell->texture == &page && picture->width() == cell->width && picture->height() == cell->height) {
                page.updateRegion(withClearBorder(*picture, kGap), cell->x - kGap, cell->y - kGap);
            }
        }
    }
}

GlyphAtlas::Cell GlyphAtlas::place(const Image& picture)
{
    Cell cell;
    cell.width = picture.width();
    cell.height = picture.height();
    if (cell.width + 2 * kGap > kPageSide || cell.height + 2 * kGap > kPageSide) {
        // Too large to share a page.
        m_largeCells.emplace_back(Texture2D::createWithImage(picture));
        cell.texture = m_largeCells.back().get();
        return cell;
    }
    // Each cell has the gap on all four sides.
    if (m_shelfX + cell.width + 2 * kGap > kPageSide) {
        m_shelfX = 0;
        m_shelfY += m_shelfHeight;
        m_shelfHeight = 0;
    }
    const bool needPage = m_pages.empty() || m_shelfY + cell.height + 2 * kGap > kPageSide;
    if (needPage) {
        m_pages.emplace_back(
            Texture2D::createDrawnInParts(kPageSide, kPageSide, [this](Texture2D& page) { redraw(page); }));
        m_shelfX = 0;
        m_shelfY = 0;
        m_shelfHeight = 0;
    }
    Texture2D* page = m_pages.back().get();
    const int x = m_shelfX + kGap;
    const int y = m_shelfY + kGap;
    page->updateRegion(withClearBorder(picture, kGap), x - kGap, y - kGap);
    m_shelfX = x + cell.width;
    m_shelfHeight = std::max(m_shelfHeight, cell.height + kGap);
    const auto side = static_cast<float>(kPageSide);
    cell.texture = page;
    cell.x = x;
    cell.y = y;
    cell.uv = TexRect{x / side, y / side, (x + cell.width) / side, (y + cell.height) / side};
    return cell;
}

} // namespace engine
