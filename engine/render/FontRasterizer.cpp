/*
 * Turns UTF-8 text and a style into placed glyphs or a finished picture. Impl finds faces through
 * fontconfig, opens them with FreeType on first use and caches rendered glyphs. layout() decodes
 * the text, breaks it into lines and gives each visible glyph a pen position; render() builds on
 * it, merges the glyphs into one mask and paints the effects, then the text. glyphCells() makes
 * such layers for a single glyph. Successive layouts share the buffers for decoded text and lines
 * as well as the glyph cache, so two calls must not run at once.
 */
#include "engine/render/FontRasterizer.h"

// [SECTION] Fonts: finding faces through fontconfig
// [SECTION] Text: UTF-8 decoding and line layout
// [SECTION] Masks: glyph coverage, outline, shadow and glow
// [SECTION] Rendering: the picture of a text

#include <algorithm>
#include <cctype>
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
// A generic name that fontconfig resolves to an installed family, so the face found usually
// carries another name.
constexpr const char* kDefaultFamily = "sans-serif";

// What fontconfig found for a request. An empty path means no font, which open() turns into a null
// face; index picks the face in a file that holds several.
struct FontFile
{
    std::string path;
    int index = 0;
    /// The family names of the face fontconfig chose.
    std::vector<std::string> families;

    // One face may list several family names, and a match with any of them counts, ignoring case.
    // The casts are needed because std::tolower is undefined for negative char values, which the
    // bytes of a UTF-8 name can have.
    bool isOfFamily(const std::string& family) const
    {
        const auto sameName = [&family](const std::string& name) {
            return std::equal(name.begin(), name.end(), family.begin(), family.end(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            });
        };
        return std::any_of(families.begin(), families.end(), sameName);
    }
};

// Gives the closest installed font, which need not be of the family asked for; familyOf() and
// openFamily() therefore compare the names afterwards.
FontFile matchFont(const std::string& family, bool bold)
{
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (pattern == nullptr) {
        return {};
    }
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    // FcFontMatch() expects a pattern that has been through both substitutions, the
    // configuration's rules and then the defaults.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FontFile font;
    if (match != nullptr) {
        FcChar8* file = nullptr;
        int index = 0;
        // The strings read here belong to `match`, so they are copied into `font` before it is
        // destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            font.path = reinterpret_cast<const char*>(file);
        }
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) {
            font.index = index;
        }
        FcChar8* name = nullptr;
        for (int n = 0; FcPatternGetString(match, FC_FAMILY, n, &name) == FcResultMatch; ++n) {
            font.families.emplace_back(reinterpret_cast<const char*>(name));
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return font;
}

// [SECTION] Text: UTF-8 decoding and line layout

constexpr char32_t kReplacement = 0xFFFD;

/// The characters of `text` into `out`, whose room is kept: a text no longer than one decoded
/// before allocates nothing.
void decodeUtf8(const std::string& text, std::u32string& out)
{
    out.clear();
    // Every character takes at least one byte: at most one allocation for the whole text.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The leading bits give the length: 0xE4 is 1110 0100, so three bytes. A byte that cannot
        // start a character gives 0.
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The lead byte keeps its payload bits and each following byte adds six more: E4 B8 AD
        // starts as 0x4, becomes 0x138 and ends as 0x4E2D.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = valid && (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        out.push_back(valid ? code : kReplacement);
        // A broken sequence advances by one byte only, because the byte that broke it may start a
        // valid character.
        i += valid ? static_cast<std::size_t>(length) : 1;
    }
}

bool isBreakableAfter(char32_t c)
{
    // Spaces, and any CJK ideograph or punctuation (no spaces between words there).
    return c == U' ' || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x3000 && c <= 0x303F);
}

// A rendered glyph in whole pixels. coverage has one byte per pixel in rows of exactly `width`.
// left runs from the pen to the first column, top from the baseline up to the first row. A glyph
// without ink has no pixels but may still have an advance.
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
    // Reads outside the mask give 0, so filters and shifts can run over the edges without checks
    // of their own.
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
    // The second pass works on the result of the first, so a pixel costs two strips of reads
    // instead of a whole square: 10 instead of 25 at radius 2.
    Mask horizontal(source.width, source.height);
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            // Zero is a neutral start for the maximum as well as the sum, since coverage is never
            // negative.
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

// Each pixel takes the largest value in a square with sides of 2 * radius + 1, so shapes grow by
// `radius` in all directions, with square corners.
Mask dilate(const Mask& source, int radius)
{
    return radius <= 0 ? source : filterMask(source, radius, [](float a, float b) { return std::max(a, b); }, 1.0f);
}

Mask blur(const Mask& source, int radius)
{
    if (radius <= 0) {
        return source;
    }
    // Both passes multiply by this, which together divides by the area of the square: radius 2
    // gives 1/5 twice, so 1/25.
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
        // A blurred value of 0.4 becomes 0.6 and then 0.33; from about 0.67 upwards the result
        // stays at 0.55.
        value = std::min(1.0f, value * kEdgeGain) * kHaloStrength;
    }
    return light;
}

// Moves the mask right by dx and down by dy. What leaves the mask is lost, and the pixels it
// uncovers are 0.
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

    // Lays a coloured mask over what is already there. The mask must have the canvas's size, as
    // one index walks both. Colours are stored weighted by alpha, so one formula serves all four
    // channels: half coverage in opaque white on an empty pixel gives 0.5, and a second such layer
    // gives 0.5 + 0.5 * 0.5 = 0.75.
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
            // The picture holds straight colours, so the weighting is divided out again: 0.375 at
            // alpha 0.75 gives 0.5, stored as 128. An untouched pixel has alpha 0 and gives 0
            // instead of a division by zero.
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
void cutToLimit(std::u32string& text)
{
    // The limit counts decoded characters, not bytes, so the cut cannot fall inside a UTF-8
    // sequence.
    if (text.size() > kMaxLabelCharacters) {
        writeConsoleLine("labels: a text of " + std::to_string(text.size()) + " characters is cut to its first " +
                         std::to_string(kMaxLabelCharacters));
        text.resize(kMaxLabelCharacters);
    }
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
    /// The faces of one family; bold is null where the family has no bold face (drawn emboldened).
    struct Family
    {
        FT_Face regular = nullptr;
        FT_Face bold = nullptr;
    };

    FT_Library library = nullptr;
    /// The default sans-serif faces, and those of the families labels name, by that name.
    Family defaults;
    std::map<std::string, Family> named;
    FT_Face cjk = nullptr;
    // The faces to close at the end, each listed once. The pointers in defaults, named and cjk are
    // borrowed from here and can repeat, so closing through those could close a face twice.
    std::vector<FT_Face> opened;
    bool loaded = false;
    // Keyed by face, pixel size, glyph index and emboldening, so families that fall back to the
    // same face share their entries.
    std::map<std::tuple<FT_Face, int, FT_UInt, bool>, Glyph> glyphs;

    ~Impl()
    {
        for (FT_Face face : opened) {
            FT_Done_Face(face);
        }
        // FreeType's faces belong to the library and go with it, so they had to be closed before
        // this point.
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
        opened.push_back(face);
        return face;
    }

    Family openFamily(const FontFile& regular, const std::string& name)
    {
        Family family;
        family.regular = open(regular);
        // A family without a bold face of its own is emboldened, not drawn in another family's bold.
        const FontFile boldFile = matchFont(name, true);
        // The answer to the bold request may be of another family. It is compared with the names
        // of the regular face rather than with `name`, because a generic name such as sans-serif
        // is not the name of the face found.
        if (!boldFile.families.empty() && regular.isOfFamily(boldFile.families.front())) {
            FT_Face bold = open(boldFile);
            // The face counts as bold only if its own style flag says so. Otherwise it just stays
            // in `opened`, and the null makes glyph() embolden the regular face.
            family.bold = bold != nullptr && (bold->style_flags & FT_STYLE_FLAG_BOLD) != 0 ? bold : nullptr;
        }
        return family;
    }

    void load()
    {
        if (loaded) {
            return;
        }
        // Set before the work starts, so a failed start is not tried again for each text and its
        // log line appears once.
        loaded = true;
        if (FcInit() == FcFalse || FT_Init_FreeType(&library) != 0) {
            writeConsoleLine("labels: fontconfig or FreeType cannot start; texts show no glyphs");
            return;
        }
        defaults = openFamily(matchFont(kDefaultFamily, false), kDefaultFamily);
        cjk = open(matchFont(kCjkFamily, false));
        // Without a default face the CJK one takes its place; cjk is cleared so that faceFor()
        // does not search the same face twice.
        if (defaults.regular == nullptr) {
            defaults.regular = cjk;
            cjk = nullptr;
        }
        if (defaults.regular == nullptr) {
            writeConsoleLine("labels: fontconfig found no system font; texts show no glyphs");
        }
        if (cjk == nullptr) {
            writeConsoleLine(std::string("labels: the CJK font ") + kCjkFamily + " is missing; Chinese texts show boxes");
        }
    }

    /// The faces of a family by name; empty, or a family that is not installed, gives the default.
    const Family& familyOf(const std::string& name)
    {
        load();
        if (name.empty()) {
            return defaults;
        }
        if (auto found = named.find(name); found != named.end()) {
            return found->second;
        }
        // The default faces stand unless the named family is installed and its regular face opens.
        // The outcome is remembered under the name either way, so the search and the log line come
        // once per name.
        Family family = defaults;
        const FontFile regular = matchFont(name, false);
        if (regular.isOfFamily(name)) {
            const Family faces = openFamily(regular, name);
            if (faces.regular != nullptr) {
                family = faces;
            }
        } else {
            writeConsoleLine("labels: the font " + name + " is not installed; its texts use the default font");
        }
        // layout() and render() hold on to this reference while they work; a std::map does not
        // move its entries when others are added.
        return named.emplace(name, family).first->second;
    }

    /// The face that draws `code` (the CJK face when the main one lacks it) and the glyph index.
    std::pair<FT_Face, FT_UInt> faceFor(char32_t code, const Family& family, bool wantBold)
    {
        // Without a bold face the regular one is returned, and glyph() thickens it.
        FT_Face main = wantBold && family.bold != nullptr ? family.bold : family.regular;
        if (main == nullptr) {
            return {nullptr, 0};
        }
        // Index 0 stands for a character the font lacks. The CJK face takes over only when it has
        // the character; otherwise the main face draws its own missing-glyph sign.
        const FT_UInt index = FT_Get_Char_Index(main, code);
        if (index != 0 || cjk == nullptr) {
            return {main, index};
        }
        const FT_UInt cjkIndex = FT_Get_Char_Index(cjk, code);
        return cjkIndex != 0 ? std::make_pair(cjk, cjkIndex) : std::make_pair(main, index);
    }

    // Gives the cached glyph, rendering it on first use; null only when the family has no face.
    // The pointer holds until a later call empties the cache, so callers finish with it before
    // they ask for another glyph.
    const Glyph* glyph(char32_t code, int pixelSize, const Family& family, bool wantBold)
    {
        auto [face, index] = faceFor(code, family, wantBold);
        if (face == nullptr) {
            return nullptr;
        }
        // Only a real bold face is left as it is, so bold characters taken from the CJK face are
        // thickened too.
        const bool embolden = wantBold && (face != family.bold);
        const auto key = std::make_tuple(face, pixelSize, index, embolden);
        if (auto found = glyphs.find(key); found != glyphs.end()) {
            return &found->second;
        }
        if (glyphs.size() > 4096) {
            glyphs.clear();
        }
        // The size is a state of the face, which texts of different sizes share, so it is set
        // before each glyph is loaded.
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
        Glyph result;
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) == 0) {
            FT_GlyphSlot slot = face->glyph;
            if (embolden && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
                // The strength is in 1/64 pixel: at size 48 it is 96, or 1.5 pixels. This has to
                // happen before rendering, while the slot still holds an outline.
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
                        // Rows in FreeType's bitmap lie `pitch` bytes apart, which can be more
                        // than the width; the copy is packed.
                        result.coverage[static_cast<std::size_t>(y * result.width + x)] =
                            bitmap.buffer[y * bitmap.pitch + x];
                    }
                }
            }
            // Advances come in 1/64 pixel and are rounded to the nearest pixel: 637 gives 669 >> 6
            // = 10. Emboldening adds the whole pixels of its growth, 1 at size 48.
            result.advance = static_cast<int>((slot->advance.x + 32) >> 6) + (embolden ? pixelSize / 32 : 0);
        }
        // A glyph that failed to load is stored as well, empty and without an advance, so it is
        // not tried again while it stays cached.
        return &glyphs.emplace(key, std::move(result)).first->second;
    }

    int advanceOf(char32_t code, int pixelSize, const Family& family, bool wantBold)
    {
        const Glyph* g = glyph(code, pixelSize, family, wantBold);
        return g != nullptr ? g->advance : 0;
    }

    int widthOf(const std::u32string& text, int pixelSize, const Family& family, bool wantBold)
    {
        int width = 0;
        for (char32_t c : text) {
            width += advanceOf(c, pixelSize, family, wantBold);
        }
        return width;
    }

    /// Breaks `text` into the first lines of `into`, whose buffers are kept from one text to the
    /// next; returns how many lines the text takes.
    std::size_t layout(const std::u32string& text, int pixelSize, const Family& family, bool wantBold, int maxWidth,
                       std::vector<Line>& into)
    {
        std::size_t count = 0;
        const auto startLine = [&into, &count]() -> Line& {
            // Lines are reused along with their buffers. Entries from the returned count onwards
            // may be leftovers of an earlier text, so readers have to stop at the count.
            if (count == into.size()) {
                into.emplace_back();
            }
            Line& line = into[count++];
            line.text.clear();
            line.width = 0;
            return line;
        };
        startLine().text.reserve(text.size());
        // Index of the latest character on the current line after which it may break; npos when
        // there is none.
        std::size_t lastBreak = std::u32string::npos;
        for (char32_t c : text) {
            if (c == U'\n') {
                startLine();
                lastBreak = std::u32string::npos;
                continue;
            }
            const int advance = advanceOf(c, pixelSize, family, wantBold);
            const Line& filling = into[count - 1];
            // A space never causes a wrap: it may hang over the edge and is trimmed when the next
            // character wraps. An empty line accepts any character, so one wider than maxWidth is
            // still placed.
            if (maxWidth > 0 && filling.width + advance > maxWidth && !filling.text.empty() && c != U' ') {
                // Break at the last opportunity on this line, or here when the word fills it.
                Line& next = startLine();
                // Fetched by index after startLine(), which may have grown `into` and moved its
                // lines; `filling` must not be used from here on.
                Line& line = into[count - 2];
                // With characters 10 pixels wide, "ab cd" at maxWidth 40 overflows at d. lastBreak
                // is 2, so c moves to the next line, the space is trimmed and d follows: "ab" and
                // "cd". When the break is the line's last character there is nothing to move.
                if (lastBreak != std::u32string::npos && lastBreak + 1 < line.text.size()) {
                    next.text.assign(line.text, lastBreak + 1);
                    line.text.erase(lastBreak + 1);
                }
                while (!line.text.empty() && line.text.back() == U' ') {
                    line.text.pop_back();
                }
                // Both widths are measured again, since characters were moved or trimmed.
                line.width = widthOf(line.text, pixelSize, family, wantBold);
                next.width = widthOf(next.text, pixelSize, family, wantBold);
                // What moved stood behind the latest break, so the new line holds no break yet.
                lastBreak = std::u32string::npos;
            }
            Line& current = into[count - 1];
            current.text.push_back(c);
            current.width += advance;
            if (isBreakableAfter(c)) {
                lastBreak = current.text.size() - 1;
            }
        }
        return count;
    }

    /// What the last layout decoded and broke into lines, kept for the next one.
    std::u32string decoded;
    std::vector<Line> lines;
};

FontRasterizer& FontRasterizer::instance()
{
    static FontRasterizer rasterizer;
    return rasterizer;
}

FontRasterizer::FontRasterizer() : m_impl(std::make_unique<Impl>()) {}

// Defined here because destroying m_impl needs the complete Impl type.
FontRasterizer::~FontRasterizer() = default;

bool FontRasterizer::hasFont()
{
    m_impl->load();
    return m_impl->defaults.regular != nullptr;
}

namespace {

/// Room around the glyphs for the effects of a style, so outlines and glows are not cut off.
struct EffectRoom
{
    int outline = 0;
    int glowRadius = 0;
    int shadowBlur = 0;
    int shadowX = 0;
    int shadowY = 0;
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// Layout, rendering and effects all take their size from here, so they agree on the cached glyphs.
// Sizes that round to 0 or below become 1.
int pixelSizeOf(const TextStyle& style)
{
    return std::max(1, static_cast<int>(std::lround(std::min(style.fontSize, static_cast<float>(kMaxLabelSide)))));
}

EffectRoom effectRoomOf(const TextStyle& style)
{
    EffectRoom room;
    room.outline = std::clamp(style.outlineSize, 0, kMaxEffectPixels);
    room.glowRadius = style.glow ? std::max(2, pixelSizeOf(style) / 10) : 0;
    room.shadowBlur = style.shadow ? std::clamp(style.shadowBlur, 0, kMaxEffectPixels) : 0;
    room.shadowX = style.shadow ? effectOffset(style.shadowOffset.x) : 0;
    // Style offsets count y upwards while picture rows run down, so the sign is turned: an offset
    // of (3, -4) puts the shadow 3 pixels right and 4 rows down.
    room.shadowY = style.shadow ? -effectOffset(style.shadowOffset.y) : 0;
    // A glow is blurred twice and so reaches two radii. Outline 2, a glow at size 30 (radius 3)
    // and shadow blur 4 need 2 + 6 + 4 = 12 pixels on each side; a shadow at (3, -4) raises the
    // right to 15 and the bottom to 16.
    const int pad = room.outline + room.glowRadius * 2 + room.shadowBlur;
    room.left = pad + std::max(0, -room.shadowX);
    room.right = pad + std::max(0, room.shadowX);
    room.top = pad + std::max(0, -room.shadowY);
    room.bottom = pad + std::max(0, room.shadowY);
    return room;
}

/// The effects of a style painted around a coverage mask, under where its glyphs go.
void paintEffects(Canvas& canvas, const Mask& fill, const TextStyle& style, const EffectRoom& room)
{
    // The shadow is cast by the outlined shape, the glow by the bare glyphs. The outline mask also
    // covers the glyphs themselves, so they have to go on top of it.
    const Mask outlined = room.outline > 0 ? dilate(fill, room.outline) : fill;
    if (style.shadow) {
        canvas.paint(shifted(blur(outlined, room.shadowBlur), room.shadowX, room.shadowY), style.shadowColor);
    }
    if (style.glow) {
        canvas.paint(halo(fill, room.glowRadius), style.glowColor);
    }
    if (room.outline > 0) {
        canvas.paint(outlined, style.outlineColor);
    }
}

bool hasEffects(const TextStyle& style)
{
    return style.shadow || style.glow || style.outlineSize > 0;
}

} // namespace

TextLayout FontRasterizer::layout(const std::string& utf8Text, const TextStyle& style)
{
    TextLayout result;
    layout(utf8Text, style, result);
    return result;
}

// Fills a result that the caller may reuse. It is emptied first, so an early return leaves 0 x 0
// and no glyphs, which render() turns into an empty picture.
void FontRasterizer::layout(const std::string& utf8Text, const TextStyle& style, TextLayout& result)
{
    Impl& impl = *m_impl;
    impl.load();
    result.width = 0;
    result.height = 0;
    result.glyphs.clear();
    const int pixelSize = pixelSizeOf(style);
    std::u32string& text = impl.decoded;
    decodeUtf8(utf8Text, text);
    cutToLimit(text);
    const EffectRoom room = effectRoomOf(style);

    const bool fixedWidth = style.dimensions.width > 0.0f;
    const bool fixedHeight = style.dimensions.height > 0.0f;
    const int fixedWidthPixels = fixedWidth ? sideWithinLimit(style.dimensions.width) : 0;
    const int fixedHeightPixels = fixedHeight ? sideWithinLimit(style.dimensions.height) : 0;
    const int wrapWidth = fixedWidthPixels - room.left - room.right;
    const Impl::Family& family = impl.familyOf(style.fontName);
    // A width of 0 would mean no wrapping, so a fixed width that the effects use up is passed as 1
    // and still wraps.
    const std::size_t lineCount =
        impl.layout(text, pixelSize, family, style.bold, fixedWidth ? std::max(1, wrapWidth) : 0, impl.lines);
    const std::vector<Line>& lines = impl.lines;

    FT_Face metricsFace = family.regular;
    int ascender = pixelSize;
    int lineHeight = pixelSize;
    if (metricsFace != nullptr) {
        // glyph() may have left the face at another size, so it is set again before the metrics
        // are read. Bold texts use the regular face's metrics too.
        FT_Set_Pixel_Sizes(metricsFace, 0, static_cast<FT_UInt>(pixelSize));
        // Metrics come in 1/64 pixel and are rounded up: 1190 gives 1253 >> 6 = 19.
        ascender = static_cast<int>((metricsFace->size->metrics.ascender + 63) >> 6);
        lineHeight = static_cast<int>((metricsFace->size->metrics.height + 63) >> 6);
    }
    int textWidth = 0;
    for (std::size_t row = 0; row < lineCount; ++row) {
        textWidth = std::max(textWidth, lines[row].width);
    }
    const int textHeight = lineHeight * static_cast<int>(lineCount);
    // Even an empty text takes one line, so only the width shows that there is nothing to draw.
    // With a fixed side the picture is still made, just without glyphs.
    if (!fixedWidth && !fixedHeight && textWidth == 0) {
        return;
    }
    const int fullWidth = fixedWidth ? fixedWidthPixels : textWidth + room.left + room.right;
    const int fullHeight = fixedHeight ? fixedHeightPixels : textHeight + room.top + room.bottom;
    if (fullWidth <= 0 || fullHeight <= 0) {
        return;
    }
    result.width = std::min(fullWidth, kMaxLabelSide);
    result.height = std::min(fullHeight, kMaxLabelSide);
    if (result.width != fullWidth || result.height != fullHeight) {
        writeConsoleLine("labels: a text needs " + std::to_string(fullWidth) + " x " + std::to_string(fullHeight) +
                         " pixels; its picture is cut to " + std::to_string(result.width) + " x " +
                         std::to_string(result.height));
    }

    // Pen positions by alignment inside the padded area.
    const int innerWidth = result.width - room.left - room.right;
    const int innerHeight = result.height - room.top - room.bottom;
    int top = room.top;
    if (style.vAlignment == TextVAlignment::Center) {
        // This is negative when the text is taller than its box; it then runs over at the top and
        // bottom alike, and render() clips it.
        top += (innerHeight - textHeight) / 2;
    } else if (style.vAlignment == TextVAlignment::Bottom) {
        top += innerHeight - textHeight;
    }
    for (std::size_t row = 0; row < lineCount; ++row) {
        const Line& line = lines[row];
        int penX = room.left;
        if (style.hAlignment == TextHAlignment::Center) {
            penX += (innerWidth - line.width) / 2;
        } else if (style.hAlignment == TextHAlignment::Right) {
            penX += innerWidth - line.width;
        }
        const int baseline = top + static_cast<int>(row) * lineHeight + ascender;
        for (char32_t c : line.text) {
            const Glyph* g = impl.glyph(c, pixelSize, family, style.bold);
            if (g == nullptr) {
                continue;
            }
            // Glyphs without ink, such as spaces, are not listed but still move the pen.
            if (g->width > 0 && g->height > 0) {
                result.glyphs.push_back({c, penX, baseline});
            }
            penX += g->advance;
        }
    }
}

GlyphCells FontRasterizer::glyphCells(char32_t code, const TextStyle& style)
{
    ++m_renderCount;
    Impl& impl = *m_impl;
    GlyphCells cells;
    // familyOf() loads the fonts on first use, so no layout has to come before this call.
    const Glyph* g = impl.glyph(code, pixelSizeOf(style), impl.familyOf(style.fontName), style.bold);
    if (g == nullptr || g->width <= 0 || g->height <= 0) {
        return cells;
    }
    const EffectRoom room = hasEffects(style) ? effectRoomOf(style) : EffectRoom();
    const int width = g->width + room.left + room.right;
    const int height = g->height + room.top + room.bottom;
    Mask fill(width, height);
    for (int y = 0; y < g->height; ++y) {
        for (int x = 0; x < g->width; ++x) {
            fill.at(room.left + x, room.top + y) = g->coverage[static_cast<std::size_t>(y * g->width + x)] / 255.0f;
        }
    }
    // The room for effects moves the cell's corner left and up. top counts upwards from the
    // baseline, so it grows while left shrinks.
    cells.left = g->left - room.left;
    cells.top = g->top + room.top;
    if (hasEffects(style)) {
        Canvas effects(width, height);
        paintEffects(effects, fill, style, room);
        cells.effects = effects.toImage();
    }
    Canvas body(width, height);
    // White whatever style.textColor says: the body carries only the glyph's shape, in its alpha.
    // It is as large as the effects picture, so one left and top serves both.
    body.paint(fill, Color4B::white());
    cells.body = body.toImage();
    return cells;
}

Image FontRasterizer::render(const std::string& utf8Text, const TextStyle& style)
{
    ++m_renderCount;
    const TextLayout placed = layout(utf8Text, style);
    if (placed.width <= 0 || placed.height <= 0) {
        return Image();
    }
    const int width = placed.width;
    const int height = placed.height;
    Impl& impl = *m_impl;
    const int pixelSize = pixelSizeOf(style);
    const Impl::Family& family = impl.familyOf(style.fontName);
    Mask fill(width, height);
    for (const TextLayout::PlacedGlyph& at : placed.glyphs) {
        const Glyph* g = impl.glyph(at.code, pixelSize, family, style.bold);
        if (g == nullptr) {
            continue;
        }
        for (int y = 0; y < g->height; ++y) {
            for (int x = 0; x < g->width; ++x) {
                // With penX 10 and left 1 the glyph's first column lands at 11; with baseline 20
                // and top 15 its first row lands at 5.
                const int px = at.penX + g->left + x;
                const int py = at.baseline - g->top + y;
                // Glyphs can reach past a fixed or cut side, so each pixel is checked.
                if (px >= 0 && py >= 0 && px < width && py < height) {
                    float& cell = fill.at(px, py);
                    // Where neighbouring glyphs overlap the stronger coverage counts, so soft
                    // edges do not add up.
                    cell = std::max(cell, g->coverage[static_cast<std::size_t>(y * g->width + x)] / 255.0f);
                }
            }
        }
    }

    // Effects under the glyphs, the glyphs on top.
    Canvas canvas(width, height);
    paintEffects(canvas, fill, style, effectRoomOf(style));
    canvas.paint(fill, style.textColor);
    return canvas.toImage();
}

} // namespace engine
