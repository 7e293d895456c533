// Numbered balls: eight pictures per map that grow hotter with the ball's remaining life, and the
// four special balls that bosses throw out. The game writes the number over the picture, so the
// middle of every ball stays calm enough for a white label to read.

#include "tools/artgen/Art.h"
#include "tools/artgen/Themes.h"

#include <cmath>
#include <string>

namespace artgen {

namespace {

// Draws the ball pictures on square cairo canvases and packs them into one sheet per map plus one
// for the special balls. An ordinary ball takes its hue and pattern from the map's theme, and its
// strength from the tier. The layers go on in a fixed order: the sphere's body, the pattern
// clipped to it, then the finish on top. The path helpers only build a path, which the caller
// colours and fills. Random details come from fixed seeds, so each run draws the same pictures.
constexpr int kBallSide = 300; // scale 1.0 gives the body radius 150
// Both the centre coordinate and the largest radius that fits the frame.
constexpr double kCentre = kBallSide / 2.0;

// Builds a leaf around the origin with its length along y, so the caller moves and turns the
// context first. The width is the reach of the control points, and the curve gets to three
// quarters of it on either side: a width of 20 gives a leaf 30 px across.
void leafPath(cairo_t* cr, double length, double width)
{
    cairo_move_to(cr, 0, -length / 2);
    cairo_curve_to(cr, width, -length / 4, width, length / 4, 0, length / 2);
    cairo_curve_to(cr, -width, length / 4, -width, -length / 4, 0, -length / 2);
    cairo_close_path(cr);
}

// Outlines one curved arm, going out along one edge and back along the other. There is no move_to,
// so the path must be empty beforehand; the first line_to then starts it at the centre.
void spiralArm(cairo_t* cr, double cx, double cy, double r, double start)
{
    constexpr int kSteps = 24;
    for (int i = 0; i <= kSteps; ++i) {
        const double t = static_cast<double>(i) / kSteps;
        // The arm turns by 2.6 radians on its way out, while its half width grows from 0.02 to
        // 0.24 radians. The loop back must use the same formula, or the two edges would not belong
        // together.
        const double a = start + t * 2.6, rr = t * r, w = 0.02 + t * 0.22;
        cairo_line_to(cr, cx + rr * std::cos(a - w), cy + rr * std::sin(a - w));
    }
    for (int i = kSteps; i >= 0; --i) {
        const double t = static_cast<double>(i) / kSteps;
        const double a = start + t * 2.6, rr = t * r, w = 0.02 + t * 0.22;
        cairo_line_to(cr, cx + rr * std::cos(a + w), cy + rr * std::sin(a + w));
    }
    cairo_close_path(cr);
}

// Draws one theme's decoration over a ball's body. Shapes may run past the rim because the clip
// cuts them off, and the outer save and restore pair removes that clip again. Only bubbles, cracks
// and spots draw from rnd.
void drawPattern(cairo_t* cr, double cx, double cy, double r, const Rgba& base, BallPattern pattern,
                 Random& rnd)
{
    const Rgba light = {1, 1, 1, 0.32};
    const Rgba shade = withAlpha(darker(base, 0.5), 0.35);
    cairo_save(cr);
    circlePath(cr, cx, cy, r);
    cairo_clip(cr);
    switch (pattern) {
    case BallPattern::Ring:
        circlePath(cr, cx, cy, r * 0.8);
        setColour(cr, light);
        cairo_set_line_width(cr, r * 0.09);
        cairo_stroke(cr);
        break;
    case BallPattern::Waves:
        for (int band = -1; band <= 1; ++band) {
            const double y = cy + band * r * 0.55;
            cairo_move_to(cr, cx - r, y);
            for (double x = -r; x <= r; x += 6) {
                // The phase runs from -2 pi to 2 pi across the ball, which makes two full waves.
                cairo_line_to(cr, cx + x, y + std::sin(x / r * kPi * 2) * r * 0.1);
            }
            // The middle band is fainter because the number is written over it.
            setColour(cr, band == 0 ? withAlpha(shade, 0.2) : shade);
            cairo_set_line_width(cr, r * 0.14);
            cairo_stroke(cr);
        }
        break;
    case BallPattern::Bubbles:
        for (int i = 0; i < 9; ++i) {
            // Keeping at least 0.45 of the radius away holds the bubble centres off the label.
            const double a = rnd.range(0, 2 * kPi), d = rnd.range(0.45, 0.85) * r;
            const double br = rnd.range(0.06, 0.14) * r;
            circlePath(cr, cx + d * std::cos(a), cy + d * std::sin(a), br);
            setColour(cr, {1, 1, 1, 0.18});
            // Keeps the path, so the outline below can use the same circle.
            cairo_fill_preserve(cr);
            setColour(cr, {1, 1, 1, 0.5});
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
        break;
    case BallPattern::Leaves:
        for (int i = 0; i < 6; ++i) {
            const double a = i * kPi / 3 + 0.3;
            cairo_save(cr);
            cairo_translate(cr, cx + r * 0.68 * std::cos(a), cy + r * 0.68 * std::sin(a));
            // After the turn the leaf's long axis lies along the circle, not along the radius.
            cairo_rotate(cr, a);
            leafPath(cr, r * 0.42, r * 0.16);
            setColour(cr, withAlpha(lighter(base, 0.6), 0.4));
            cairo_fill(cr);
            cairo_restore(cr);
        }
        break;
    case BallPattern::Cracks:
        for (int i = 0; i < 6; ++i) {
            double a = i * kPi / 3 + rnd.range(-0.3, 0.3);
            double d = r * 0.5;
            cairo_move_to(cr, cx + d * std::cos(a), cy + d * std::sin(a));
            // Steps of 0.1 to 0.18 of the radius take a crack from 0.5 past 1.05 in four to six
            // pieces, so it ends beyond the rim and the clip trims it cleanly.
            while (d < r * 1.05) {
                d += r * rnd.range(0.1, 0.18);
                a += rnd.range(-0.25, 0.25);
                cairo_line_to(cr, cx + d * std::cos(a), cy + d * std::sin(a));
            }
            setColour(cr, {1, 0.55, 0.1, 0.55});
            cairo_set_line_width(cr, 10);
            // The wide orange stroke goes first and keeps the path, so the thin bright one can run
            // along its middle.
            cairo_stroke_preserve(cr);
            setColour(cr, {1, 0.95, 0.6, 0.9});
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
        break;
    case BallPattern::Facets:
        for (int i = 0; i < 10; ++i) {
            const double a0 = i * kPi / 5, a1 = (i + 1) * kPi / 5;
            cairo_move_to(cr, cx + r * 0.45 * std::cos(a0), cy + r * 0.45 * std::sin(a0));
            // The outer edge is a straight chord. At 1.1 of the radius its midpoint still lies at
            // about 1.05, outside the ball, so the clip leaves a round rim without gaps.
            cairo_line_to(cr, cx + r * 1.1 * std::cos(a0), cy + r * 1.1 * std::sin(a0));
            cairo_line_to(cr, cx + r * 1.1 * std::cos(a1), cy + r * 1.1 * std::sin(a1));
            cairo_line_to(cr, cx + r * 0.45 * std::cos(a1), cy + r * 0.45 * std::sin(a1));
            cairo_close_path(cr);
            setColour(cr, i % 2 ? Rgba{1, 1, 1, 0.2} : withAlpha(shade, 0.2));
            cairo_fill(cr);
        }
        regularPolygon(cr, cx, cy, r * 0.47, 10, 0);
        setColour(cr, {1, 1, 1, 0.35});
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        break;
    case BallPattern::Swirl:
        for (int i = 0; i < 4; ++i) {
            spiralArm(cr, cx, cy, r * 1.05, i * kPi / 2);
            setColour(cr, {1, 1, 1, 0.38});
            cairo_fill(cr);
        }
        break;
    case BallPattern::Neon:
        circlePath(cr, cx, cy, r * 0.86);
        setColour(cr, withAlpha(lighter(base, 0.7), 0.5));
        cairo_set_line_width(cr, r * 0.12);
        cairo_stroke(cr);
        circlePath(cr, cx, cy, r * 0.86);
        setColour(cr, {1, 1, 1, 0.85});
        cairo_set_line_width(cr, r * 0.03);
        cairo_stroke(cr);
        break;
    case BallPattern::Bands:
        for (int i = -3; i <= 3; ++i) {
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, -0.35);
            cairo_rectangle(cr, -r * 1.2, i * r * 0.3 - r * 0.07, r * 2.4, r * 0.14);
            // Cairo stores path points already transformed, so the band stays tilted although the
            // rotation is undone before filling.
            cairo_restore(cr);
            // An odd negative i gives -1, which is still true, so the bands alternate on both
            // sides of the middle.
            setColour(cr, i % 2 ? shade : Rgba{1, 1, 1, 0.16});
            cairo_fill(cr);
        }
        break;
    case BallPattern::Spots:
        for (int i = 0; i < 8; ++i) {
            const double a = rnd.range(0, 2 * kPi), d = rnd.range(0.5, 0.9) * r;
            ellipsePath(cr, cx + d * std::cos(a), cy + d * std::sin(a), rnd.range(0.08, 0.16) * r,
                        rnd.range(0.06, 0.12) * r);
            setColour(cr, shade);
            cairo_fill(cr);
        }
        break;
    case BallPattern::Stars:
        for (int i = 0; i < 7; ++i) {
            const double a = i * 2 * kPi / 7;
            starPath(cr, cx + r * 0.76 * std::cos(a), cy + r * 0.76 * std::sin(a), r * 0.13, r * 0.055, 5, a);
            setColour(cr, {1, 0.95, 0.7, 0.6});
            cairo_fill(cr);
        }
        break;
    }
    cairo_restore(cr);
}

// The number is white: light hues (yellows, limes, cyans) are darkened until it stands out.
Rgba readableUnderWhite(Rgba c)
{
    constexpr double kMaxLuminance = 0.55;
    const double luminance = 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
    // Darkens by more the further a colour is above the limit: a luminance of 0.8 gives 1 - 0.55 /
    // 0.8 = 0.3125. Colours at or below the limit pass unchanged.
    return luminance > kMaxLuminance ? darker(c, 1 - kMaxLuminance / luminance) : c;
}

// Expects tiers from 1 to kBallTiers, since strength would otherwise leave the range 0 to 1.
Canvas ordinaryBall(int mapId, int tier)
{
    const MapTheme& theme = mapTheme(mapId);
    Canvas c(kBallSide, kBallSide);
    cairo_t* cr = c.cr();
    // Gives 146, a margin of 4 px for the edge. The asset test wants at least 288 solid pixels
    // across, so there is little room to shrink it.
    const double r = kCentre - 4;
    const double strength = (tier - 1) / double(kBallTiers - 1);
    // From tier 1 to tier 8 the saturation rises from 0.62 to 0.87 and the brightness from 0.78 to
    // 0.88, while the hue moves one theme step per tier.
    const Rgba base = readableUnderWhite(
        hsv(theme.ballHue + (tier - 1) * theme.ballHueStep, 0.62 + 0.25 * strength, 0.78 + 0.1 * strength));
    // Tiers stay far below 131, so each map and tier has its own seed: map 2, tier 3 gives 265.
    Random rnd(static_cast<std::uint64_t>(mapId * 131 + tier));
    sphereBody(cr, kCentre, kCentre, r, base);
    drawPattern(cr, kCentre, kCentre, r, base, theme.pattern, rnd);
    sphereFinish(cr, kCentre, kCentre, r, base);
    return c;
}

Canvas bombBall()
{
    Canvas c(kBallSide, kBallSide);
    cairo_t* cr = c.cr();
    // Off centre to the left and down: the body covers 16 to 268 across and 36 to 288 down, which
    // leaves the upper right for fuse and spark.
    const double cx = kCentre - 8, cy = kCentre + 12, r = 126;
    // Fuse and spark first, so the cap sits over the fuse's root.
    cairo_move_to(cr, cx + r * 0.6, cy - r * 0.72);
    cairo_curve_to(cr, cx + r * 0.8, cy - r * 1.05, cx + r * 1.05, cy - r * 0.95, cx + r * 1.02,
                   cy - r * 1.12);
    setColour(cr, hex(0x8a6a3a));
    cairo_set_line_width(cr, 9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    glow(cr, cx + r * 1.02, cy - r * 1.12, 34, hex(0xffc040, 0.9));
    starPath(cr, cx + r * 1.02, cy - r * 1.12, 26, 9, 8, 0.2);
    setColour(cr, hex(0xfff4a0));
    cairo_fill(cr);
    glossySphere(cr, cx, cy, r, hex(0x303848));
    cairo_save(cr);
    cairo_translate(cr, cx + r * 0.58, cy - r * 0.62);
    cairo_rotate(cr, kPi / 4);
    roundedRect(cr, -30, -20, 60, 40, 8);
    cairo_restore(cr);
    fillAndOutline(cr, hex(0x9aa4b4), hex(0x20242c), 4);
    return c;
}

Canvas fireBall()
{
    Canvas c(kBallSide, kBallSide);
    cairo_t* cr = c.cr();
    glow(cr, kCentre, kCentre, kCentre, hex(0xff7a1a, 0.7));
    // The yellow layer is smaller and turned by 0.2 radians, so the orange tongues behind it stay
    // visible.
    for (int layer = 0; layer < 2; ++layer) {
        const double outer = layer == 0 ? 146 : 134, inner = layer == 0 ? 112 : 108;
        // Drops any leftover path, so the first line_to below starts the outline.
        cairo_new_path(cr);
        constexpr int kTongues = 14;
        for (int i = 0; i < kTongues * 2; ++i) {
            const double a = i * kPi / kTongues + layer * 0.2;
            const double rr = i % 2 ? inner : outer;
            cairo_line_to(cr, kCentre + rr * std::cos(a), kCentre + rr * std::sin(a));
        }
        cairo_close_path(cr);
        setColour(cr, layer == 0 ? hex(0xff5a10) : hex(0xffc030));
        cairo_fill(cr);
    }
    // The radius of 114 is larger than both inner radii, 112 and 108, so the sphere hides the
    // notches and only the tongues stick out.
    glossySphere(cr, kCentre, kCentre, 114, hex(0xe8461c));
    return c;
}

Canvas iceBall()
{
    Canvas c(kBallSide, kBallSide);
    cairo_t* cr = c.cr();
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4;
        cairo_save(cr);
        cairo_translate(cr, kCentre, kCentre);
        cairo_rotate(cr, a);
        // The spikes start at 110, inside the sphere of radius 120 drawn afterwards, which covers
        // their roots.
        cairo_move_to(cr, -16, -110);
        cairo_line_to(cr, 0, -146);
        cairo_line_to(cr, 16, -110);
        cairo_close_path(cr);
        cairo_restore(cr);
        fillAndOutline(cr, hex(0xdff6ff), hex(0x6ab0dc), 3);
    }
    const Rgba base = hex(0x5cc4f0);
    sphereBody(cr, kCentre, kCentre, 120, base);
    // The facets take no random numbers; the generator is here only because drawPattern asks for
    // one.
    Random rnd(7);
    drawPattern(cr, kCentre, kCentre, 120, base, BallPattern::Facets, rnd);
    sphereFinish(cr, kCentre, kCentre, 120, base);
    return c;
}

Canvas scoreBall()
{
    Canvas c(kBallSide, kBallSide);
    cairo_t* cr = c.cr();
    glow(cr, kCentre, kCentre, kCentre, hex(0xffe070, 0.6));
    const Rgba gold = hex(0xf2b220);
    sphereBody(cr, kCentre, kCentre, 128, gold);
    circlePath(cr, kCentre, kCentre, 104);
    setColour(cr, hex(0xfff0a0, 0.8));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4;
        starPath(cr, kCentre + 117 * std::cos(a), kCentre + 117 * std::sin(a), 14, 6, 5, a);
        setColour(cr, hex(0xfffbe0));
        cairo_fill(cr);
    }
    // Comes last, so its shading lies over the ring and the stars as well as the body.
    sphereFinish(cr, kCentre, kCentre, 128, gold);
    return c;
}

} // namespace

// Frame names carry the map from 0 and the tier from 1, such as "ball0_1.png". The manifest and
// the asset tests use the same names, so a change here has to be made there too.
void drawBalls(Output& out)
{
    for (int map = 0; map < kMapCount; ++map) {
        Sheet sheet("ui/ball/ball" + std::to_string(map) + ".plist");
        for (int tier = 1; tier <= kBallTiers; ++tier) {
            sheet.add("ball" + std::to_string(map) + "_" + std::to_string(tier) + ".png",
                      ordinaryBall(map, tier), true);
        }
        // The sheet is handed over for good; the next map starts with a new one.
        out.sheet(std::move(sheet));
    }
    Sheet special("ui/ball/ball_special.plist");
    special.add("specialball_bomb.png", bombBall(), true);
    special.add("specialball_fire.png", fireBall(), true);
    special.add("specialball_ice.png", iceBall(), true);
    special.add("specialball_score.png", scoreBall(), true);
    out.sheet(std::move(special));
}

} // namespace artgen
