#include "engine/render/FontRasterizer.h"

// [SECTION] Fonts: finding faces through fontconfig
// [SECTION] Text: UTF-8 decoding and line layout
// [SECTION] Masks: glyph coverage, outline, shadow and glow
// [SECTION] Rendering: the picture of a text

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "engine/host/Console.h"

namespace engine {
namespace {

// [SECTION] Fonts: finding faces through fontconfig

constexpr const char* kCjkFamily = "WenQuanYi Micro Hei";

struct FontFile
{
    std::string path;
    int index = 0;
};

FontFile matchFont(const char* family, bool bold)
{
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    if (pattern == nullptr) {
        return {};
    }
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FontFile font;
    if (match != nullptr) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            font.path = reinterpret_cast<const char*>(file);
        }
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) {
            font.index = index;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return font;
}

// [SECTION] Text: UTF-8 decoding and line layout

constexpr char32_t kReplacement = 0xFFFD;

std::u32string decodeUtf8(const std::string& text)
{
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = valid && (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        out.push_back(valid ? code : kReplacement);
        i += valid ? static_cast<std::size_t>(length) : 1;
    }
    return out;
}

bool isBreakableAfter(char32_t c)
{
    // Spaces, and any CJK ideograph or punctuation (no spaces between words there).
    return c == U' ' || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x3000 && c <= 0x303F);
}

struct Glyph
{
    std::vector<std::uint8_t> coverage;
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    int advance = 0;
};

struct Line
{
    std::u32string text;
    int width = 0;
};

// [SECTION] Masks: glyph coverage, outline, shadow and glow

struct Mask
{
    int width = 0;
    int height = 0;
    std::vector<float> value;

    Mask(int w, int h) : width(w), height(h), value(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0.0f) {}
    float& at(int x, int y) { return value[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
    float get(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return 0.0f;
        }
        return value[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

/// Separable box filter: `reduce` is max (dilation) or sum (blur, divided afterwards).
template <class Reduce>
Mask filterMask(const Mask& source, int radius, Reduce reduce, float scale)
{
    Mask horizontal(source.width, source.height);
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            float acc = 0.0f;
            for (int k = -radius; k <= radius; ++k) {
                acc = reduce(acc, source.get(x + k, y));
            }
            horizontal.at(x, y) = acc * scale;
        }
    }
    Mask result(source.width, source.height);
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            float acc = 0.0f;
            for (int k = -radius; k <= radius; ++k) {
                acc = reduce(acc, horizontal.get(x, y + k));
            }
            result.at(x, y) = acc * scale;
        }
    }
    return result;
}

Mask dilate(const Mask& source, int radius)
{
    return radius <= 0 ? source : filterMask(source, radius, [](float a, float b) { return std::max(a, b); }, 1.0f);
}

Mask blur(const Mask& source, int radius)
{
    if (radius <= 0) {
        return source;
    }
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    return filterMask(source, radius, [](float a, float b) { return a + b; }, scale);
}

/// The soft light around the glyphs of a glow: the coverage blurred twice (a smooth fall-off over
/// twice the radius), brightened so the glyph edges shine, and capped at kHaloStrength. It is not
/// dilated first and never reaches full strength, even in narrow gaps, so letters glowing in their
/// own colour stay crisp and apart and their holes stay open.
Mask halo(const Mask& fill, int radius)
{
    constexpr float kEdgeGain = 1.5f;
    constexpr float kHaloStrength = 0.55f;
    Mask light = blur(blur(fill, radius), radius);
    for (float& value : light.value) {
        value = std::min(1.0f, value * kEdgeGain) * kHaloStrength;
    }
    return light;
}

Mask shifted(const Mask& source, int dx, int dy)
{
    Mask result(source.width, source.height);
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            result.at(x, y) = source.get(x - dx, y - dy);
        }
    }
    return result;
}

/// Premultiplied accumulation of coloured masks, bottom layer first.
struct Canvas
{
    int width;
    int height;
    std::vector<float> rgba;

    Canvas(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0.0f) {}

    void paint(const Mask& mask, Color4B color)
    {
        const float r = color.r / 255.0f;
        const float g = color.g / 255.0f;
        const float b = color.b / 255.0f;
        const float a = color.a / 255.0f;
        for (std::size_t i = 0; i < mask.value.size(); ++i) {
            const float coverage = std::min(1.0f, mask.value[i]) * a;
            float* p = &rgba[i * 4];
            p[0] = r * coverage + p[0] * (1.0f - coverage);
            p[1] = g * coverage + p[1] * (1.0f - coverage);
            p[2] = b * coverage + p[2] * (1.0f - coverage);
            p[3] = coverage + p[3] * (1.0f - coverage);
        }
    }

    Image toImage() const
    {
        Image image(width, height);
        std::vector<std::uint8_t>& out = image.pixels();
        for (std::size_t i = 0; i < out.size() / 4; ++i) {
            const float* p = &rgba[i * 4];
            const float alpha = p[3];
            const auto channel = [alpha](float premultiplied) {
                const float straight = alpha > 0.0f ? premultiplied / alpha : 0.0f;
                return static_cast<std::uint8_t>(std::lround(std::clamp(straight, 0.0f, 1.0f) * 255.0f));
            };
            out[i * 4] = channel(p[0]);
            out[i * 4 + 1] = channel(p[1]);
            out[i * 4 + 2] = channel(p[2]);
            out[i * 4 + 3] = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
        }
        return image;
    }
};

/// Outlines, blurs and shadow offsets past this are damaged styles, not looks anyone asked for.
constexpr int kMaxEffectPixels = 64;

int effectOffset(float offset)
{
    return static_cast<int>(std::lround(std::clamp(offset, -1.0f * kMaxEffectPixels, 1.0f * kMaxEffectPixels)));
}

/// The text, cut to the characters one label may hold (with a log line when it is cut).
std::u32string cutToLimit(std::u32string text)
{
    if (text.size() > kMaxLabelCharacters) {
        writeConsoleLine("labels: a text of " + std::to_string(text.size()) + " characters is cut to its first " +
                         std::to_string(kMaxLabelCharacters));
        text.resize(kMaxLabelCharacters);
    }
    return text;
}

/// A fixed side in whole pixels, kept where an int holds it; the picture is cut to kMaxLabelSide later.
int sideWithinLimit(float side)
{
    return static_cast<int>(std::min(side, 1.0e6f));
}

} // namespace

// [SECTION] Rendering: the picture of a text

struct FontRasterizer::Impl
{
    FT_Library library = nullptr;
    FT_Face regular = nullptr;
    FT_Face bold = nullptr;
    FT_Face cjk = nullptr;
    bool boldIsSynthetic = false;
    bool loaded = false;
    std::map<std::tuple<FT_Face, int, FT_UInt, bool>, Glyph> glyphs;

    ~Impl()
    {
        for (FT_Face face : {regular, bold, cjk}) {
            if (face != nullptr) {
                FT_Done_Face(face);
            }
        }
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
        if (loaded) {
            FcFini();
        }
    }

    FT_Face open(const FontFile& font)
    {
        FT_Face face = nullptr;
        if (font.path.empty() || FT_New_Face(library, font.path.c_str(), font.index, &face) != 0) {
            return nullptr;
        }
        return face;
    }

    void load()
    {
        if (loaded) {
            return;
        }
        loaded = true;
        if (FcInit() == FcFalse || FT_Init_FreeType(&library) != 0) {
            writeConsoleLine("labels: fontconfig or FreeType cannot start; texts show no glyphs");
            return;
        }
        regular = open(matchFont("sans-serif", false));
        bold = open(matchFont("sans-serif", true));
        cjk = open(matchFont(kCjkFamily, false));
        if (regular == nullptr) {
            regular = cjk;
            cjk = nullptr;
        }
        if (bold == nullptr || (bold->style_flags & FT_STYLE_FLAG_BOLD) == 0) {
            if (bold != nullptr && bold != regular) {
                FT_Done_Face(bold);
            }
            bold = nullptr;
            boldIsSynthetic = true;
        }
        if (regular == nullptr) {
            writeConsoleLine("labels: fontconfig found no system font; texts show no glyphs");
        }
        if (cjk == nullptr) {
            writeConsoleLine(std::string("labels: the CJK font ") + kCjkFamily + " is missing; Chinese texts show boxes");
        }
    }

    /// The face that draws `code` (the CJK face when the main one lacks it) and the glyph index.
    std::pair<FT_Face, FT_UInt> faceFor(char32_t code, bool wantBold)
    {
        FT_Face main = wantBold && bold != nullptr ? bold : regular;
        if (main == nullptr) {
            return {nullptr, 0};
        }
        const FT_UInt index = FT_Get_Char_Index(main, code);
        if (index != 0 || cjk == nullptr) {
            return {main, index};
        }
        const FT_UInt cjkIndex = FT_Get_Char_Index(cjk, code);
        return cjkIndex != 0 ? std::make_pair(cjk, cjkIndex) : std::make_pair(main, index);
    }

    const Glyph* glyph(char32_t code, int pixelSize, bool wantBold)
    {
        auto [face, index] = faceFor(code, wantBold);
        if (face == nullptr) {
            return nullptr;
        }
        const bool embolden = wantBold && (face != bold);
        const auto key = std::make_tuple(face, pixelSize, index, embolden);
        if (auto found = glyphs.find(key); found != glyphs.end()) {
            return &found->second;
        }
        if (glyphs.size() > 4096) {
            glyphs.clear();
        }
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
        Glyph result;
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) == 0) {
            FT_GlyphSlot slot = face->glyph;
            if (embolden && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
                FT_Outline_Embolden(&slot->outline, pixelSize * 2);
            }
            if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0) {
                const FT_Bitmap& bitmap = slot->bitmap;
                result.width = static_cast<int>(bitmap.width);
                result.height = static_cast<int>(bitmap.rows);
                result.left = slot->bitmap_left;
                result.top = slot->bitmap_top;
                result.coverage.resize(static_cast<std::size_t>(result.width) * static_cast<std::size_t>(result.height));
                for (int y = 0; y < result.height; ++y) {
                    for (int x = 0; x < result.width; ++x) {
                        result.coverage[static_cast<std::size_t>(y * result.width + x)] =
                            bitmap.buffer[y * bitmap.pitch + x];
                    }
                }
            }
            result.advance = static_cast<int>((slot->advance.x + 32) >> 6) + (embolden ? pixelSize / 32 : 0);
        }
        return &glyphs.emplace(key, std::move(result)).first->second;
    }

    int advanceOf(char32_t code, int pixelSize, bool wantBold)
    {
        const Glyph* g = glyph(code, pixelSize, wantBold);
        return g != nullptr ? g->advance : 0;
    }

    int widthOf(const std::u32string& text, int pixelSize, bool wantBold)
    {
        int width = 0;
        for (char32_t c : text) {
            width += advanceOf(c, pixelSize, wantBold);
        }
        return width;
    }

    std::vector<Line> layout(const std::u32string& text, int pixelSize, bool wantBold, int maxWidth)
    {
        std::vector<Line> lines(1);
        std::size_t lastBreak = std::u32string::npos;
        for (char32_t c : text) {
            if (c == U'\n') {
                lines.emplace_back();
                lastBreak = std::u32string::npos;
                continue;
            }
            Line& line = lines.back();
            const int advance = advanceOf(c, pixelSize, wantBold);
            if (maxWidth > 0 && line.width + advance > maxWidth && !line.text.empty() && c != U' ') {
                // Break at the last opportunity on this line, or here when the word fills it.
                Line next;
                if (lastBreak != std::u32string::npos && lastBreak + 1 < line.text.size()) {
                    next.text = line.text.substr(lastBreak + 1);
                    line.text.erase(lastBreak + 1);
                }
                while (!line.text.empty() && line.text.back() == U' ') {
                    line.text.pop_back();
                }
                line.width = widthOf(line.text, pixelSize, wantBold);
                next.width = widthOf(next.text, pixelSize, wantBold);
                lines.push_back(std::move(next));
                lastBreak = std::u32string::npos;
            }
            Line& current = lines.back();
            current.text.push_back(c);
            current.width += advance;
            if (isBreakableAfter(c)) {
                lastBreak = current.text.size() - 1;
            }
        }
        return lines;
    }
};

FontRasterizer& FontRasterizer::instance()
{
    static FontRasterizer rasterizer;
    return rasterizer;
}

FontRasterizer::FontRasterizer() : m_impl(std::make_unique<Impl>()) {}

FontRasterizer::~FontRasterizer() = default;

bool FontRasterizer::hasFont()
{
    m_impl->load();
    return m_impl->regular != nullptr;
}

Image FontRasterizer::render(const std::string& utf8Text, const TextStyle& style)
{
    ++m_renderCount;
    Impl& impl = *m_impl;
    impl.load();
    const int pixelSize =
        std::max(1, static_cast<int>(std::lround(std::min(style.fontSize, static_cast<float>(kMaxLabelSide)))));
    const std::u32string text = cutToLimit(decodeUtf8(utf8Text));

    // Room around the glyphs for the effects, so outlines and glows are not cut off.
    const int outline = std::clamp(style.outlineSize, 0, kMaxEffectPixels);
    const int glowRadius = style.glow ? std::max(2, pixelSize / 10) : 0;
    const int shadowBlur = style.shadow ? std::clamp(style.shadowBlur, 0, kMaxEffectPixels) : 0;
    const int shadowX = style.shadow ? effectOffset(style.shadowOffset.x) : 0;
    const int shadowY = style.shadow ? -effectOffset(style.shadowOffset.y) : 0;
    const int pad = outline + glowRadius * 2 + shadowBlur;
    const int padLeft = pad + std::max(0, -shadowX);
    const int padRight = pad + std::max(0, shadowX);
    const int padTop = pad + std::max(0, -shadowY);
    const int padBottom = pad + std::max(0, shadowY);

    const bool fixedWidth = style.dimensions.width > 0.0f;
    const bool fixedHeight = style.dimensions.height > 0.0f;
    const int fixedWidthPixels = fixedWidth ? sideWithinLimit(style.dimensions.width) : 0;
    const int fixedHeightPixels = fixedHeight ? sideWithinLimit(style.dimensions.height) : 0;
    const int wrapWidth = fixedWidthPixels - padLeft - padRight;
    const std::vector<Line> lines = impl.layout(text, pixelSize, style.bold, fixedWidth ? std::max(1, wrapWidth) : 0);

    FT_Face metricsFace = impl.regular;
    int ascender = pixelSize;
    int lineHeight = pixelSize;
    if (metricsFace != nullptr) {
        FT_Set_Pixel_Sizes(metricsFace, 0, static_cast<FT_UInt>(pixelSize));
        ascender = static_cast<int>((metricsFace->size->metrics.ascender + 63) >> 6);
        lineHeight = static_cast<int>((metricsFace->size->metrics.height + 63) >> 6);
    }
    int textWidth = 0;
    for (const Line& line : lines) {
        textWidth = std::max(textWidth, line.width);
    }
    const int textHeight = lineHeight * static_cast<int>(lines.size());
    if (!fixedWidth && !fixedHeight && textWidth == 0) {
        return Image();
    }
    const int fullWidth = fixedWidth ? fixedWidthPixels : textWidth + padLeft + padRight;
    const int fullHeight = fixedHeight ? fixedHeightPixels : textHeight + padTop + padBottom;
    if (fullWidth <= 0 || fullHeight <= 0) {
        return Image();
    }
    const int width = std::min(fullWidth, kMaxLabelSide);
    const int height = std::min(fullHeight, kMaxLabelSide);
    if (width != fullWidth || height != fullHeight) {
        writeConsoleLine("labels: a text needs " + std::to_string(fullWidth) + " x " + std::to_string(fullHeight) +
                         " pixels; its picture is cut to " + std::to_string(width) + " x " + std::to_string(height));
    }

    // Glyph coverage, placed by alignment inside the padded area.
    Mask fill(width, height);
    const int innerWidth = width - padLeft - padRight;
    const int innerHeight = height - padTop - padBottom;
    int top = padTop;
    if (style.vAlignment == TextVAlignment::Center) {
        top += (innerHeight - textHeight) / 2;
    } else if (style.vAlignment == TextVAlignment::Bottom) {
        top += innerHeight - textHeight;
    }
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const Line& line = lines[row];
        int penX = padLeft;
        if (style.hAlignment == TextHAlignment::Center) {
            penX += (innerWidth - line.width) / 2;
        } else if (style.hAlignment == TextHAlignment::Right) {
            penX += innerWidth - line.width;
        }
        const int baseline = top + static_cast<int>(row) * lineHeight + ascender;
        for (char32_t c : line.text) {
            const Glyph* g = impl.glyph(c, pixelSize, style.bold);
            if (g == nullptr) {
                continue;
            }
            for (int y = 0; y < g->height; ++y) {
                for (int x = 0; x < g->width; ++x) {
                    const int px = penX + g->left + x;
                    const int py = baseline - g->top + y;
                    if (px >= 0 && py >= 0 && px < width && py < height) {
                        float& cell = fill.at(px, py);
                        cell = std::max(cell, g->coverage[static_cast<std::size_t>(y * g->width + x)] / 255.0f);
                    }
                }
            }
            penX += g->advance;
        }
    }

    // Effects under the glyphs, the glyphs on top.
    Canvas canvas(width, height);
    const Mask outlined = outline > 0 ? dilate(fill, outline) : fill;
    if (style.shadow) {
        canvas.paint(shifted(blur(outlined, shadowBlur), shadowX, shadowY), style.shadowColor);
    }
    if (style.glow) {
        canvas.paint(halo(fill, glowRadius), style.glowColor);
    }
    if (outline > 0) {
        canvas.paint(outlined, style.outlineColor);
    }
    canvas.paint(fill, style.textColor);
    return canvas.toImage();
}

} // namespace engine
