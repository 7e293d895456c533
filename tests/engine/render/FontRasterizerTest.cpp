/*
 * Renders short strings through the shared FontRasterizer and judges the pictures by measurement
 * rather than against stored images. The helpers reduce a picture to numbers: the bounding box and
 * count of pixels near a colour, the number of connected regions, and the count of pixels above an
 * alpha. Many checks compare two renders that differ in one style field, so they hold for whatever
 * default font fontconfig finds. Others use wide ranges around sizes derived from the font size.
 * The fixture stops a test before its body when no font is available.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/render/FontRasterizer.h"
#include "tests/support/ConsoleCapture.h"

namespace engine {
namespace {

// Inclusive bounds that start inside out, so the first matching pixel replaces all four through
// min and max. With no match they keep those start values, which is why callers check empty()
// before they trust the position.
struct InkBox
{
    int minX = 1 << 30;
    int minY = 1 << 30;
    int maxX = -1;
    int maxY = -1;
    int pixels = 0;
    bool empty() const { return pixels == 0; }
};

/// Where pixels close to `color` (with at least `minAlpha`) lie.
InkBox inkOf(const Image& image, Color4B color, int tolerance = 40, int minAlpha = 129)
{
    InkBox box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const std::uint8_t* p = image.pixelAt(x, y);
            // The tolerance applies to each channel separately. The bytes promote to int before
            // the subtraction, so a negative difference reaches std::abs intact. At the default
            // minimum of 129, an edge pixel of alpha 128 is left out even if its colour matches
            // exactly.
            if (p[3] >= minAlpha && std::abs(p[0] - color.r) <= tolerance && std::abs(p[1] - color.g) <= tolerance &&
                std::abs(p[2] - color.b) <= tolerance) {
                box.minX = std::min(box.minX, x);
                box.minY = std::min(box.minY, y);
                box.maxX = std::max(box.maxX, x);
                box.maxY = std::max(box.maxY, y);
                ++box.pixels;
            }
        }
    }
    return box;
}

/// Separate regions of a picture, 8-connected, whose pixels are (or are not) shown strongly: alpha at
/// least 160 of 255, so over a dark backdrop the pixel reads as the text's colour.
int regionsOf(const Image& image, bool strong)
{
    const int width = image.width();
    const int height = image.height();
    const auto isStrong = [&image](int x, int y) { return image.pixelAt(x, y)[3] >= 160; };
    // One flag per pixel, row after row: pixel (x, y) is at y * width + x, the same index used in
    // the flood fill below.
    std::vector<bool> seen(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), false);
    int regions = 0;
    std::vector<std::pair<int, int>> pending;
    for (int y0 = 0; y0 < height; ++y0) {
        for (int x0 = 0; x0 < width; ++x0) {
            if (seen[static_cast<std::size_t>(y0 * width + x0)] || isStrong(x0, y0) != strong) {
                continue;
            }
            // An unseen pixel of the wanted kind starts a new region, and the fill then marks
            // everything connected to it. An "O" gives one strong region and two weak ones: the
            // surroundings and the hole.
            ++regions;
            // An explicit stack instead of recursion, so a region of many thousand pixels can't
            // exhaust the call stack.
            pending.assign(1, {x0, y0});
            seen[static_cast<std::size_t>(y0 * width + x0)] = true;
            while (!pending.empty()) {
                const auto [x, y] = pending.back();
                pending.pop_back();
                // The nine offsets include (0, 0), which is harmless because the pixel itself is
                // already marked. Diagonal steps count for strong and weak pixels alike, so two
                // areas that touch only at a corner are one region.
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx;
                        const int ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width || ny >= height) {
                            continue;
                        }
                        const std::size_t at = static_cast<std::size_t>(ny * width + nx);
                        if (!seen[at] && isStrong(nx, ny) == strong) {
                            // Marked when pushed, not when popped; otherwise several neighbours
                            // could push the same pixel before its turn came.
                            seen[at] = true;
                            pending.emplace_back(nx, ny);
                        }
                    }
                }
            }
        }
    }
    return regions;
}

/// Pixels whose alpha is at least `alpha`.
int pixelsShownFrom(const Image& image, int alpha)
{
    int pixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            pixels += image.pixelAt(x, y)[3] >= alpha ? 1 : 0;
        }
    }
    return pixels;
}

class FontRasterizerTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so a machine without fonts
    // reports this one cause instead of a string of pixel mismatches.
    void SetUp() override { ASSERT_TRUE(fonts.hasFont()) << "no system font through fontconfig"; }
    FontRasterizer& fonts = FontRasterizer::instance();
};

TEST_F(FontRasterizerTest, DrawsTextInItsColourSizedToTheText)
{
    TextStyle style;
    style.fontSize = 48;
    style.textColor = Color4B(255, 255, 0, 255);
    const Image image = fonts.render("Hello 123", style);
    ASSERT_FALSE(image.empty());
    // Nine characters at size 48 may take between 151 and 399 pixels, roughly 17 to 44 each, which
    // leaves room for different default fonts.
    EXPECT_GT(image.width(), 150);
    EXPECT_LT(image.width(), 400);
    EXPECT_GE(image.height(), 48);
    EXPECT_LT(image.height(), 80);
    EXPECT_GT(inkOf(image, style.textColor).pixels, 200);
}

TEST_F(FontRasterizerTest, ChineseComesFromTheCjkFontRatherThanAsBoxes)
{
    TextStyle style;
    style.fontSize = 60;
    const Image ni = fonts.render("你", style);
    const Image hao = fonts.render("好", style);
    ASSERT_FALSE(ni.empty());
    // Equal widths come first: pictures of different sizes would differ in their pixels anyway,
    // and the comparison below would then say nothing about the glyphs.
    ASSERT_EQ(ni.width(), hao.width());
    EXPECT_NE(ni.pixels(), hao.pixels()) << "two different characters drew the same picture: a missing-glyph box";
    EXPECT_GT(inkOf(ni, Color4B::white()).pixels, 100);
}

TEST_F(FontRasterizerTest, FixedDimensionsAlignTheTextInsideThem)
{
    TextStyle style;
    style.fontSize = 40;
    style.dimensions = Size(400, 200);
    style.hAlignment = TextHAlignment::Center;
    style.vAlignment = TextVAlignment::Center;
    const Image centred = fonts.render("Toast", style);
    ASSERT_EQ(centred.width(), 400);
    ASSERT_EQ(centred.height(), 200);
    const InkBox box = inkOf(centred, Color4B::white());
    ASSERT_FALSE(box.empty());
    // The middle of the ink should fall on the middle of the 400 x 200 box, at (200, 100). The
    // allowance is for ink that doesn't fill its line evenly: "Toast" has no descenders, for one.
    EXPECT_NEAR((box.minX + box.maxX) / 2.0, 200, 12);
    EXPECT_NEAR((box.minY + box.maxY) / 2.0, 100, 16);

    style.hAlignment = TextHAlignment::Right;
    style.vAlignment = TextVAlignment::Bottom;
    // Only the alignment has changed since the first render. Row 0 is the top, so text at the
    // bottom right has its largest x and y near 400 and 200.
    const InkBox corner = inkOf(fonts.render("Toast", style), Color4B::white());
    EXPECT_GT(corner.maxX, 385);
    EXPECT_GT(corner.maxY, 170);
}

TEST_F(FontRasterizerTest, AFixedWidthWrapsAtSpacesAndInsideChinese)
{
    TextStyle style;
    style.fontSize = 30;
    // Width 200 is fixed, while height 0 leaves the height to follow from the number of lines.
    style.dimensions = Size(200, 0);
    const Image words = fonts.render("one two three four five six", style);
    EXPECT_EQ(words.width(), 200);
    EXPECT_GT(words.height(), 3 * 30);
    const Image chinese = fonts.render("这是一个很长的中文句子需要换行", style);
    // The sentence has 15 characters and no spaces, about 450 pixels at size 30. It can pass a
    // height of 60 in a 200-pixel column only if lines break between characters.
    EXPECT_GT(chinese.height(), 2 * 30);
}

TEST_F(FontRasterizerTest, OutlineShadowAndGlowPaintAroundTheGlyphs)
{
    TextStyle style;
    style.fontSize = 60;
    style.textColor = Color4B(255, 0, 0, 255);

    TextStyle outlined = style;
    outlined.outlineSize = 3;
    outlined.outlineColor = Color4B(0, 255, 0, 255);
    EXPECT_GT(inkOf(fonts.render("8", outlined), outlined.outlineColor).pixels, 50);

    TextStyle shadowed = style;
    shadowed.shadow = true;
    shadowed.shadowOffset = Vec2(8, 0);
    shadowed.shadowColor = Color4B(100, 100, 100, 255);
    const Image shadowImage = fonts.render("8", shadowed);
    const InkBox glyph = inkOf(shadowImage, style.textColor);
    // The tolerance is 10 here because edge pixels mix red with grey. A mix with a quarter of red,
    // about (139, 75, 75), would pass for shadow at the default of 40 and blur the box.
    const InkBox shadow = inkOf(shadowImage, shadowed.shadowColor, 10);
    ASSERT_FALSE(shadow.empty());
    EXPECT_GT(shadow.maxX, glyph.maxX) << "the shadow lies to the right";
    EXPECT_NEAR(shadow.minY, glyph.minY, 2) << "and not above or below";

    TextStyle glowing = style;
    glowing.glow = true;
    glowing.glowColor = Color4B(255, 255, 0, 255);
    const Image glowImage = fonts.render("8", glowing);
    EXPECT_GT(glowImage.width(), fonts.render("8", style).width());
    // A halo is mostly faint, so the alpha limit drops from 129 to 40 and the colour may stray by
    // 80. The red letters still don't count: their green is 255 away from yellow.
    EXPECT_GT(inkOf(glowImage, glowing.glowColor, 80, 40).pixels, 20) << "a soft halo";
}

TEST_F(FontRasterizerTest, AGlowIsAHaloThatKeepsTheLettersCrispAndApart)
{
    struct Case
    {
        const char* text;
        float fontSize;
        bool bold;
        Color4B textColor;
        Color4B glowColor;
    };
    const Color4B yellow(255, 255, 0, 255);
    const Color4B white = Color4B::white();
    // Text and glow share a colour in the first five rows. That doesn't disturb the checks, which
    // look at alpha alone.
    const Case cases[] = {
        {"LEVEL UP!", 120, true, yellow, yellow},
        {"Welcome Back", 80, false, white, white},
        {"Collect", 80, false, white, white},
        {"升级了！", 120, true, yellow, yellow},
        {"欢迎回来", 80, false, white, white},
        {"Plane 8", 60, false, Color4B(255, 0, 0, 255), Color4B(0, 120, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextStyle plain;
        plain.fontSize = c.fontSize;
        plain.bold = c.bold;
        plain.textColor = c.textColor;
        TextStyle glowing = plain;
        glowing.glow = true;
        glowing.glowColor = c.glowColor;
        const Image without = fonts.render(c.text, plain);
        const Image with = fonts.render(c.text, glowing);
        ASSERT_FALSE(without.empty());
        EXPECT_GT(with.width(), without.width()) << "room for the halo";
        // The glow may not join letters nor fill the holes inside them: the strongly shown
        // pixels form as many pieces, around as many holes, as without the glow.
        EXPECT_EQ(regionsOf(with, true), regionsOf(without, true)) << "letters stay separate";
        EXPECT_EQ(regionsOf(with, false), regionsOf(without, false)) << "gaps inside letters stay open";
        // Whole-number arithmetic: 1000 strong pixels without the glow allow at most 1100 with it.
        // Together with the next check, this forces the halo into alphas from 24 to 159.
        EXPECT_LE(pixelsShownFrom(with, 160), pixelsShownFrom(without, 160) * 11 / 10) << "letters are not thickened";
        EXPECT_GT(pixelsShownFrom(with, 24), pixelsShownFrom(without, 24) * 3 / 2) << "the halo shows";
    }
}

TEST_F(FontRasterizerTest, BoldIsWiderAndBrokenUtf8IsDrawnNotCrashedOn)
{
    TextStyle style;
    style.fontSize = 40;
    const int regularWidth = fonts.render("Bold text", style).width();
    style.bold = true;
    EXPECT_GT(fonts.render("Bold text", style).width(), regularWidth);
    // Three kinds of damage: a two-byte lead followed by "(", a byte that can't occur in UTF-8,
    // and a three-byte character cut off after its second byte.
    EXPECT_FALSE(fonts.render(std::string("ok\xC3(\xFF\xE4\xBD"), style).empty());
    EXPECT_TRUE(fonts.render("", TextStyle()).empty());
}

TEST_F(FontRasterizerTest, ANamedFamilyDrawsInItsOwnFaceAndAMissingOneInTheDefault)
{
    TextStyle style;
    style.fontSize = 60;
    style.bold = true;
    const int defaultWidth = fonts.layout("Not enough diamonds", style).width;
    // This part needs the narrow family installed. Without it the default face would be used, as
    // the end of the test shows, and the width would equal defaultWidth.
    style.fontName = "Liberation Sans Narrow";
    const Image narrow = fonts.render("Not enough diamonds", style);
    EXPECT_LT(narrow.width(), defaultWidth * 4 / 5);
    EXPECT_GT(inkOf(narrow, Color4B::white()).pixels, 500);
    EXPECT_FALSE(fonts.render("钻石不足", style).empty()) << "Chinese still comes from the CJK face";

    velmora_test::ConsoleCapture capture;
    style.fontName = "No Such Family Sans";
    EXPECT_EQ(fonts.layout("Not enough diamonds", style).width, defaultWidth);
    EXPECT_TRUE(capture.contains("the font No Such Family Sans is not installed"));
}

TEST_F(FontRasterizerTest, HugeTextsAndSizesAreCutToTheLabelLimitsWithALogLine)
{
    // A damaged language file held a 10,000-character text; drawn whole, its labels took gigabytes.
    TextStyle style;
    style.fontSize = 40;
    velmora_test::ConsoleCapture capture;
    const Image longText = fonts.render(std::string(10000, 'W'), style);
    // Both cuts apply. Even at 3 pixels per letter the remaining 1024 letters would need 3072
    // pixels, more than the 2048 a side may have.
    EXPECT_EQ(longText.width(), kMaxLabelSide);
    EXPECT_LE(longText.height(), kMaxLabelSide);
    EXPECT_TRUE(capture.contains("10000 characters is cut to its first 1024"));
    EXPECT_TRUE(capture.contains("its picture is cut to 2048 x"));

    struct Case
    {
        const char* what;
        TextStyle style;
    };
    TextStyle hugeBox;
    // 3.0e9 is beyond the range of a 32-bit int, so the limit has to be applied before such a size
    // is converted to whole pixels.
    hugeBox.dimensions = Size(1.0e9f, 3.0e9f);
    TextStyle hugeFont;
    hugeFont.fontSize = 1.0e9f;
    TextStyle hugeEffects;
    // This value still fits a 32-bit int, but twice it, as for an outline on both sides, doesn't.
    // The sums must be bounded as well as the inputs.
    hugeEffects.outlineSize = 2000000000;
    hugeEffects.shadow = true;
    hugeEffects.shadowBlur = 2000000000;
    hugeEffects.shadowOffset = Vec2(-1.0e9f, 1.0e9f);
    for (const Case& sample : {Case{"dimensions", hugeBox}, Case{"font size", hugeFont}, Case{"effects", hugeEffects}}) {
        const Image image = fonts.render("Stage 12", sample.style);
        EXPECT_FALSE(image.empty()) << sample.what;
        EXPECT_LE(image.width(), kMaxLabelSide) << sample.what;
        EXPECT_LE(image.height(), kMaxLabelSide) << sample.what;
    }
}

} // namespace
} // namespace engine
