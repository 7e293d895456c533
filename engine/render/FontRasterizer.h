#pragma once
// Turns UTF-8 text into a picture with a system font: fontconfig finds the default sans-serif
// face or the family a style names (and its bold face), FreeType draws the glyphs. Characters that face lacks (Chinese texts)
// come from the CJK face, WenQuanYi Micro Hei. Outline, shadow and glow are drawn around the
// glyphs in the same picture, so a label is one textured quad.
//
// Sizes are pixels of the picture, which the renderer shows one design unit per pixel.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Image.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

struct TextStyle
{
    /// A font family as fontconfig names it (for instance "Liberation Sans Narrow"); empty for the
    /// default sans-serif face. A family that is not installed draws in the default face.
    std::string fontName;
    float fontSize = 24.0f;
    /// Width and height of the picture; 0 fits that side to the text. A fixed width wraps lines.
    Size dimensions;
    TextHAlignment hAlignment = TextHAlignment::Left;
    TextVAlignment vAlignment = TextVAlignment::Top;
    Color4B textColor = Color4B::white();
    bool bold = false;
    /// Pixels around each glyph; 0 for none.
    int outlineSize = 0;
    Color4B outlineColor = Color4B::black();
    bool shadow = false;
    /// y up, like positions.
    Vec2 shadowOffset;
    int shadowBlur = 0;
    Color4B shadowColor = Color4B(0, 0, 0, 255);
    bool glow = false;
    Color4B glowColor = Color4B::white();
};

/// What one text may grow to. Our texts are a line or a short paragraph; a damaged language file
/// can hold far longer ones, and drawing those whole would cost gigabytes of picture. Longer texts
/// are cut and larger pictures cropped, each with a log line.
inline constexpr std::size_t kMaxLabelCharacters = 1024;
/// Pixels on a side: the height of the design resolution, and a texture size every phone's GL takes.
inline constexpr int kMaxLabelSide = 2048;

/// Where the glyphs of a text go in its picture (see FontRasterizer::layout).
struct TextLayout
{
    /// The picture's size as render() makes it; 0 x 0 when the text makes no picture.
    int width = 0;
    int height = 0;
    struct PlacedGlyph
    {
        char32_t code = 0;
        /// The pen position and the baseline, in pixels from the picture's top-left corner.
        int penX = 0;
        int baseline = 0;
    };
    /// Glyphs with pixels only (no spaces).
    std::vector<PlacedGlyph> glyphs;
};

/// One glyph in a style, for drawing texts from cached glyphs: the effects (shadow, glow,
/// outline, in their colours; empty for a style without any) and the body (the glyph's coverage
/// in white, tinted by the text colour when drawn). Both have the same size; their top-left corner
/// lies `left` pixels right of the pen and `top` pixels above the baseline. Drawn at each placed
/// glyph, all effects first and all bodies over them, they show the text as render() draws it.
struct GlyphCells
{
    Image effects;
    Image body;
    int left = 0;
    int top = 0;
};

class FontRasterizer
{
public:
    static FontRasterizer& instance();

    /// The text's picture. Text without fixed dimensions and without any glyph gives an empty
    /// picture. With no usable font at all (logged once) the picture has the size but no glyphs.
    /// At most kMaxLabelCharacters are drawn, into at most kMaxLabelSide pixels on a side.
    Image render(const std::string& utf8Text, const TextStyle& style);
    /// The size of the text's picture and where each of its glyphs goes, without drawing any.
    TextLayout layout(const std::string& utf8Text, const TextStyle& style);
    /// The same into `result`, whose glyph list keeps its room: laying out a text again, or one
    /// no longer than texts laid out before, allocates nothing.
    void layout(const std::string& utf8Text, const TextStyle& style, TextLayout& result);
    /// The cells of one glyph in the style. The text colour of the style is not used.
    GlyphCells glyphCells(char32_t code, const TextStyle& style);
    /// False when fontconfig found no usable face (logged once).
    bool hasFont();
    /// How many pictures `render` and `glyphCells` have made since the process started (for
    /// benchmarks).
    std::uint64_t getRenderCount() const { return m_renderCount; }

    ~FontRasterizer();

private:
    FontRasterizer();
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    std::uint64_t m_renderCount = 0;
};

} // namespace engine
