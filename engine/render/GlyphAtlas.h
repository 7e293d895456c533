#pragma once
// The glyphs labels are drawn from: each glyph of each style (font size, bold, outline, shadow,
// glow) is rasterised once, on first use (the ten digits of a style together), into an atlas
// texture shared by every label, and kept for the whole process. A label then draws its text as quads of these cells, so changing a text
// draws no picture and labels of any text share their textures (and the renderer's draw calls).
//
// Pages are 1024 x 1024; a cell larger than a page gets a texture of its own. A page keeps no
// copy of its pixels: it is drawn in parts (see Texture2D::createDrawnInParts), and a later GL
// context gets its glyphs rasterised again. Main thread only.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/FontRasterizer.h"
#include "engine/render/QuadBuilder.h"
#include "engine/render/Texture2D.h"

namespace engine {

class GlyphAtlas
{
public:
    static GlyphAtlas& instance();

    /// A part of a page; no texture for a layer the glyph does not have.
    struct Cell
    {
        Texture2D* texture = nullptr;
        TexRect uv;
        /// The top-left corner on the page, in pixels.
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    struct Glyph
    {
        Cell effects;
        Cell body;
        /// The cells' top-left corner, from the pen and the baseline (x right, y up).
        int left = 0;
        int top = 0;
    };
    /// The glyph's cells in the style (the text colour does not matter).
    const Glyph& glyph(char32_t code, const TextStyle& style);

private:
    GlyphAtlas() = default;

    struct Key
    {
        char32_t code = 0;
        std::string fontName;
        std::int32_t look[12] = {};
        bool operator==(const Key& other) const;
    };
    struct KeyHash
    {
        std::size_t operator()(const Key& key) const;
    };
    /// A glyph with the style it was rasterised in, to rasterise it again.
    struct Entry
    {
        Glyph glyph;
        TextStyle style;
    };
    static Key keyOf(char32_t code, const TextStyle& style);
    Entry make(char32_t code, const TextStyle& style);
    Cell place(const Image& picture);
    /// Draws the cells of every glyph on `page` again (for a GL context that has none of them).
    void redraw(Texture2D& page);

    std::unordered_map<Key, Entry, KeyHash> m_glyphs;
    std::vector<RefPtr<Texture2D>> m_pages;
    std::vector<RefPtr<Texture2D>> m_largeCells;
    int m_shelfX = 0;
    int m_shelfY = 0;
    int m_shelfHeight = 0;
};

} // namespace engine
