// The seven bosses: big discs that turn while they fight, each told apart by colour, rim and
// emblem; their pulsing glows; the shield bubbles of the boss and of the vehicle.
// A boss picture is 500 px high with its disc filling it: the game scales it to 300 px per size
// step and gives its body a radius of 250 picture pixels, so the disc and the body agree.

#include "tools/artgen/Art.h"

#include <cmath>
#include <string>

namespace artgen {

namespace {

constexpr int kBossSide = 500;
constexpr double kC = kBossSide / 2.0;
// Leaves 12 px around the disc for what sticks out. The widest shape around a rim, the saw teeth
// of dashBoss, reaches 246 plus half of a 5 px outline, 248.5, which still fits inside the 250 px
// half side.
constexpr double kDisc = 238;
// Larger than the boss picture so that the light can spread past the rim: 340 px from the middle
// to the edge, against 238 for the disc.
constexpr int kGlowSide = 680;

// The body colour feeds both the disc and, lightened, the glow behind it. The rim colour is used
// only by disc().
struct BossLook
{
    Rgba body;
    Rgba rim;
};

// Position in this table is the boss number: each drawing function picks its row by a fixed index
// and bossGlow by kind, so a reordered row must be matched by the case order in bossPicture and by
// the numbered file names.
const BossLook kLooks[kBossCount] = {
    {hex(0x3f7fd8), hex(0xc8d4e4)}, // shield
    {hex(0xe0382c), hex(0x5a1a14)}, // dash
    {hex(0x49c23a), hex(0x1f5a1a)}, // split
    {hex(0x8a48d8), hex(0xe0c8ff)}, // shrink
    {hex(0xf08a1c), hex(0x6a3208)}, // enlarge the vehicle
    {hex(0x1fb8b0), hex(0xe8f8f0)}, // satellites
    {hex(0xb08a3c), hex(0x4a3414)}, // slow
};

// Draws white, pupil, glint and lid in that order, each over the last. The pupil is shifted right
// and down by the same amount for either eye, so a pair looks in one direction instead of
// squinting.
void eye(cairo_t* cr, double x, double y, double r, double lid, double browTilt)
{
    circlePath(cr, x, y, r);
    fillAndOutline(cr, hex(0xffffff), hex(0x1a1a1a), 5);
    circlePath(cr, x + r * 0.15, y + r * 0.1, r * 0.5);
    setColour(cr, hex(0x1a1a1a));
    cairo_fill(cr);
    circlePath(cr, x + r * 0.3, y - r * 0.12, r * 0.15);
    setColour(cr, hex(0xffffff));
    cairo_fill(cr);
    if (lid > 0) {
        // A lid over the top of the eye, tilted to make the brow angry or sleepy.
        cairo_save(cr);
        circlePath(cr, x, y, r + 3);
        cairo_clip(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, browTilt);
        // The height adds up to 2 * r * lid, measured down from 1.5 r above the middle. With lid
        // 0.45 the lower edge lies 0.6 r above the middle; with 0.62 it comes down to 0.26 r above
        // it.
        cairo_rectangle(cr, -r * 1.5, -r * 1.5, r * 3, r * 1.5 * lid + r * 0.5 * (lid - 0.0));
        cairo_restore(cr);
        setColour(cr, hex(0x1a1a1a, 0.85));
        cairo_fill(cr);
    }
}

// A pair of eyes dx either side of the middle; the brows tilt in mirror image.
void eyes(cairo_t* cr, double dx, double y, double r, double lid, double browTilt)
{
    // With y pointing down, a positive tilt lowers the right end of the left lid and, mirrored,
    // the left end of the right one. Both inner ends drop, which gives a frown; zero keeps the
    // lids level.
    eye(cr, kC - dx, y, r, lid, browTilt);
    eye(cr, kC + dx, y, r, lid, -browTilt);
}

// A curve closed by a straight edge at y. Positive curve bends it downwards into a grin, negative
// upwards into a scowl. The curve reaches three quarters of the given value, so -60 rises 45 px
// above y.
void mouth(cairo_t* cr, double y, double width, double curve, bool teeth)
{
    cairo_move_to(cr, kC - width / 2, y);
    cairo_curve_to(cr, kC - width / 4, y + curve, kC + width / 4, y + curve, kC + width / 2, y);
    cairo_close_path(cr);
    fillAndOutline(cr, hex(0x4a0e0e), hex(0x1a1a1a), 6);
    if (teeth) {
        // Three teeth a quarter of the width apart: for width 170 they sit at -42.5, 0 and 42.5
        // from the middle. They hang from the straight edge towards the curve, so the sign of
        // curve flips them too.
        for (int i = -2; i <= 2; i += 2) {
            cairo_move_to(cr, kC + i * width / 8 - 12, y + (curve > 0 ? 2 : -2));
            cairo_line_to(cr, kC + i * width / 8 + 12, y + (curve > 0 ? 2 : -2));
            cairo_line_to(cr, kC + i * width / 8, y + (curve > 0 ? 22 : -22));
            cairo_close_path(cr);
            setColour(cr, hex(0xffffff));
            cairo_fill(cr);
        }
    }
}

// The shiny sphere is drawn at full size in the rim colour, then the body covers its middle, so
// the sphere's shading survives only in a ring rimWidth wide. Anything drawn on the face has to
// come after this call.
void disc(cairo_t* cr, const BossLook& look, double rimWidth)
{
    glossySphere(cr, kC, kC, kDisc, look.rim);
    // The bright point is moved 60 left and 70 up, about 92 px from the middle. It must stay
    // inside the outer circle of the gradient, or parts of the disc would get no colour.
    usePattern(cr, radial(kC, kC, 0, kDisc - rimWidth,
                          {{0, lighter(look.body, 0.25)}, {0.8, look.body}, {1, darker(look.body, 0.3)}},
                          kC - 60, kC - 70));
    circlePath(cr, kC, kC, kDisc - rimWidth);
    cairo_fill(cr);
}

// Works in a frame centred on the disc and turned by angle, where negative y points away from the
// centre. An angle of 0 therefore lies straight above the middle and kPi / 4 to the upper right.
void arrow(cairo_t* cr, double angle, double from, double to, const Rgba& colour)
{
    cairo_save(cr);
    cairo_translate(cr, kC, kC);
    cairo_rotate(cr, angle);
    const double head = (to - from) * 0.55;
    const double dir = to > from ? 1 : -1;
    cairo_move_to(cr, -14, from);
    cairo_line_to(cr, 14, from);
    cairo_line_to(cr, 14, to - dir * head);
    cairo_line_to(cr, 32, to - dir * head);
    cairo_line_to(cr, 0, to);
    cairo_line_to(cr, -32, to - dir * head);
    cairo_line_to(cr, -14, to - dir * head);
    cairo_close_path(cr);
    // The path outlives the restore because cairo stores its points already transformed; only the
    // rotation and shift are dropped before filling.
    cairo_restore(cr);
    fillAndOutline(cr, colour, darker(colour, 0.6), 4);
}

void shieldBoss(cairo_t* cr)
{
    const BossLook& look = kLooks[0];
    disc(cr, look, 34);
    // Rivets every 22.5 degrees at radius 221, the middle of the 34 px rim that runs from 204 to
    // 238. Changing the rim width means changing the 17 as well.
    for (int i = 0; i < 16; ++i) {
        const double a = i * kPi / 8;
        circlePath(cr, kC + (kDisc - 17) * std::cos(a), kC + (kDisc - 17) * std::sin(a), 8);
        fillAndOutline(cr, hex(0xf4f8ff), hex(0x5a6a80), 2);
    }
    // Shield emblem over the brow.
    cairo_move_to(cr, kC, kC - 190);
    cairo_line_to(cr, kC + 62, kC - 168);
    cairo_curve_to(cr, kC + 62, kC - 110, kC + 40, kC - 80, kC, kC - 62);
    cairo_curve_to(cr, kC - 40, kC - 80, kC - 62, kC - 110, kC - 62, kC - 168);
    cairo_close_path(cr);
    fillAndOutline(cr, hex(0xffd34a), hex(0x7a5a10), 6);
    // Four sides without rotation give a diamond standing on its tip, as the first corner points
    // straight up.
    regularPolygon(cr, kC, kC - 128, 22, 4, 0);
    setColour(cr, hex(0xe0382c));
    cairo_fill(cr);
    eyes(cr, 70, kC + 10, 40, 0.45, 0.25);
    cairo_rectangle(cr, kC - 60, kC + 95, 120, 16);
    setColour(cr, hex(0x1a1a1a));
    cairo_fill(cr);
}

// Builds its own rim instead of calling disc(), because the saw blade has to lie beneath the body
// and show all round it.
void dashBoss(cairo_t* cr)
{
    const BossLook& look = kLooks[1];
    // Saw teeth around the rim.
    constexpr int kTeeth = 20;
    // Clears any path left over, so that the first line_to has no current point and acts as a
    // move_to.
    cairo_new_path(cr);
    for (int i = 0; i < kTeeth * 2; ++i) {
        const double a = i * kPi / kTeeth;
        // Odd steps are the notches at 208, even ones the tips at 246. The body drawn next has
        // radius 204 and so stops just short of the notches, leaving a thin ring of blade metal.
        const double r = i % 2 ? kDisc - 30 : kDisc + 8;
        cairo_line_to(cr, kC + r * std::cos(a), kC + r * std::sin(a));
    }
    cairo_close_path(cr);
    fillAndOutline(cr, hex(0xd8dde4), hex(0x3a3a44), 5);
    usePattern(cr, radial(kC, kC, 0, kDisc - 34,
                          {{0, lighter(look.body, 0.3)}, {0.8, look.body}, {1, darker(look.body, 0.35)}},
                          kC - 60, kC - 70));
    circlePath(cr, kC, kC, kDisc - 34);
    cairo_fill(cr);
    // disc() would have covered its own shine with the body; here the highlight is laid on
    // afterwards, so the face itself shines.
    sphereHighlight(cr, kC, kC, kDisc - 34, 0.6);
    for (int side = -1; side <= 1; side += 2) {
        for (int k = 0; k < 2; ++k) {
            // Two chevrons on each side, 120 and 160 px from the middle. Multiplying the offsets
            // by side mirrors them, so the points face outwards left and right.
            const double x = kC + side * (120 + k * 40);
            cairo_move_to(cr, x - side * 10, kC - 150);
            cairo_line_to(cr, x + side * 22, kC - 120);
            cairo_line_to(cr, x - side * 10, kC - 90);
            setColour(cr, hex(0xffe0a0, 0.85));
            cairo_set_line_width(cr, 12);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
        }
    }
    eyes(cr, 70, kC - 10, 42, 0.55, 0.45);
    mouth(cr, kC + 80, 170, -60, true);
}

void splitBoss(cairo_t* cr)
{
    const BossLook& look = kLooks[2];
    disc(cr, look, 20);
    // The right half a shade darker, parted by a zigzag seam.
    cairo_save(cr);
    // Clips to the body inside the 20 px rim, so the shade and seam can be drawn with plain
    // coordinates over the full picture height. The clip lasts until the restore below.
    circlePath(cr, kC, kC, kDisc - 20);
    cairo_clip(cr);
    // The zigzag steps down 50 px at a time, alternating 24 px left and right of the middle, then
    // closes around the right edge of the picture.
    cairo_move_to(cr, kC, 0);
    for (int i = 0; i <= 10; ++i)
        cairo_line_to(cr, kC + (i % 2 ? 24 : -24), i * kBossSide / 10.0);
    cairo_line_to(cr, kBossSide, kBossSide);
    cairo_line_to(cr, kBossSide, 0);
    cairo_close_path(cr);
    setColour(cr, hex(0x0a3a10, 0.25));
    cairo_fill(cr);
    // The same zigzag again as an open line. Stroking the closed shape would also have outlined
    // its outer edges. Both loops must stay identical, or the seam leaves the edge of the shade.
    cairo_move_to(cr, kC, 0);
    for (int i = 0; i <= 10; ++i)
        cairo_line_to(cr, kC + (i % 2 ? 24 : -24), i * kBossSide / 10.0);
    setColour(cr, hex(0x0f2a0c));
    cairo_set_line_width(cr, 10);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_stroke(cr);
    cairo_restore(cr);
    for (int i = 0; i < 7; ++i) {
        const double a = 0.4 + i * 0.8;
        // Spots 0.8 radians apart, with radii cycling through 14, 19 and 24. Seven steps do not
        // quite close the circle, which keeps the pattern uneven.
        circlePath(cr, kC + 170 * std::cos(a), kC + 170 * std::sin(a), 14 + (i % 3) * 5);
        setColour(cr, hex(0xc8ff9a, 0.45));
        cairo_fill(cr);
    }
    eyes(cr, 95, kC - 20, 48, 0, 0);
    mouth(cr, kC + 85, 150, 50, false);
}

void shrinkBoss(cairo_t* cr)
{
    const BossLook& look = kLooks[3];
    disc(cr, look, 26);
    for (int i = 1; i <= 3; ++i) {
        // Rings at about 59, 118 and 177 px; dividing by 3.6 rather than 3 keeps the outermost
        // well clear of the rim at 212.
        circlePath(cr, kC, kC, (kDisc - 26) * i / 3.6);
        setColour(cr, hex(0xffffff, 0.22));
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
    }
    // Arrows on the diagonals, running from 200 px out to 130 px, so they point at the centre.
    for (int i = 0; i < 4; ++i)
        arrow(cr, kPi / 4 + i * kPi / 2, -200, -130, hex(0xf4e0ff));
    eyes(cr, 60, kC - 25, 34, 0.2, 0.0);
    circlePath(cr, kC, kC + 70, 22);
    fillAndOutline(cr, hex(0x4a0e0e), hex(0x1a1a1a), 6);
}

void enlargeBoss(cairo_t* cr)
{
    const BossLook& look = kLooks[4];
    disc(cr, look, 30);
    for (int i = 0; i < 4; ++i)
        arrow(cr, kPi / 4 + i * kPi / 2, -120, -205, hex(0xfff0c0));
    eyes(cr, 62, kC - 30, 38, 0.3, 0.2);
    mouth(cr, kC + 50, 200, 90, true);
}

void satelliteBoss(cairo_t* cr)
{
    const BossLook& look = kLooks[5];
    disc(cr, look, 22);
    // A tilted planet ring behind and in front of the face.
    cairo_save(cr);
    cairo_translate(cr, kC, kC);
    cairo_rotate(cr, -0.35);
    // ellipsePath undoes its own scaling before returning, so the 22 px stroke is equally thick
    // all along the flat ring.
    ellipsePath(cr, 0, 0, kDisc - 28, 46);
    setColour(cr, hex(0xfff4c0, 0.55));
    cairo_set_line_width(cr, 22);
    cairo_stroke(cr);
    cairo_restore(cr);
    for (int i = 0; i < 3; ++i) {
        // One moon at the top and the others a third of a turn apart. They reach 170 + 30 = 200
        // px, inside the body's 216, and cover the ring where they meet it.
        const double a = -kPi / 2 + i * 2 * kPi / 3;
        glossySphere(cr, kC + 170 * std::cos(a), kC + 170 * std::sin(a), 30, hex(0xd0d8e8));
    }
    eyes(cr, 60, kC - 20, 36, 0, 0);
    mouth(cr, kC + 70, 120, 40, false);
}

void slowBoss(cairo_t* cr)
{
    const BossLook& look = kLooks[6];
    disc(cr, look, 24);
    // A snail-shell spiral under the sleepy face.
    cairo_move_to(cr, kC, kC);
    // Three full turns in 200 short straight pieces of 5.4 degrees. The radius grows evenly to
    // 198, so neighbouring turns lie 66 px apart.
    for (int i = 0; i <= 200; ++i) {
        const double t = i / 200.0;
        const double a = t * 6 * kPi, r = t * (kDisc - 40);
        cairo_line_to(cr, kC + r * std::cos(a), kC + r * std::sin(a));
    }
    setColour(cr, hex(0x4a3414, 0.45));
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    eyes(cr, 62, kC - 10, 36, 0.62, 0.0);
    ellipsePath(cr, kC, kC + 80, 36, 18);
    fillAndOutline(cr, hex(0x4a0e0e), hex(0x1a1a1a), 6);
    // The first letter sits near the rim; the second, smaller one is about 276 px from the middle,
    // beyond the disc, in the otherwise empty corner of the square picture.
    centredText(cr, "z", kC + 150, kC - 150, 70, hex(0xffffff), hex(0x4a3414), 6);
    centredText(cr, "z", kC + 190, kC - 200, 48, hex(0xffffff), hex(0x4a3414), 5);
}

Canvas bossPicture(int kind)
{
    Canvas c(kBossSide, kBossSide);
    cairo_t* cr = c.cr();
    switch (kind) {
    case 0:
        shieldBoss(cr);
        break;
    case 1:
        dashBoss(cr);
        break;
    case 2:
        splitBoss(cr);
        break;
    case 3:
        shrinkBoss(cr);
        break;
    case 4:
        enlargeBoss(cr);
        break;
    case 5:
        satelliteBoss(cr);
        break;
    // Kind 6 arrives here, as would any number without a case of its own.
    default:
        slowBoss(cr);
        break;
    }
    return c;
}

// Indexes kLooks directly, so kind must be a valid boss number; there is no fallback as in
// bossPicture.
Canvas bossGlow(int kind)
{
    Canvas c(kGlowSide, kGlowSide);
    cairo_t* cr = c.cr();
    const double cx = kGlowSide / 2.0;
    const Rgba colour = lighter(kLooks[kind].body, 0.25);
    // Rays turn with the boss, so the pulse reads as energy rather than a flat halo.
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        // Each ray is a triangle about 48 px wide at radius 200, with its tip at 336, 4 px short
        // of the edge. All twelve join one path and are filled together, with one gradient shared
        // from the centre.
        cairo_move_to(cr, cx + 200 * std::cos(a - 0.12), cx + 200 * std::sin(a - 0.12));
        cairo_line_to(cr, cx + (cx - 4) * std::cos(a), cx + (cx - 4) * std::sin(a));
        cairo_line_to(cr, cx + 200 * std::cos(a + 0.12), cx + 200 * std::sin(a + 0.12));
        cairo_close_path(cr);
    }
    usePattern(cr, radial(cx, cx, cx, {{0.55, withAlpha(colour, 0.7)}, {1, withAlpha(colour, 0)}}));
    cairo_fill(cr);
    // The halo goes over the rays and hides their bases. It holds its full 0.9 out to 204 px and
    // is gone at 340, so no square edge of the picture shows.
    usePattern(
        cr,
        radial(cx, cx, cx,
               {{0.6, withAlpha(colour, 0.9)}, {0.78, withAlpha(colour, 0.35)}, {1, withAlpha(colour, 0)}}));
    circlePath(cr, cx, cx, cx);
    cairo_fill(cr);
    return c;
}

Canvas shieldBubble(int side, const Rgba& tint)
{
    Canvas c(side, side);
    cairo_t* cr = c.cr();
    const double cx = side / 2.0, r = cx - 4;
    // Almost clear in the middle and densest at 95 percent of the radius, so whatever is inside
    // stays visible while the edge reads as a shell.
    usePattern(cr, radial(cx, cx, r,
                          {{0, withAlpha(tint, 0.05)},
                           {0.75, withAlpha(tint, 0.18)},
                           {0.95, withAlpha(tint, 0.55)},
                           {1, withAlpha(tint, 0.2)}}));
    circlePath(cr, cx, cx, r);
    cairo_fill(cr);
    cairo_save(cr);
    circlePath(cr, cx, cx, r);
    cairo_clip(cr);
    const double hexR = side / 10.0;
    const double dx = hexR * std::sqrt(3.0);
    // For side 500 the rows are 75 px apart and the columns about 87, so six steps each way pass
    // well beyond the radius of 246. The clip cuts off the surplus.
    for (int row = -6; row <= 6; ++row) {
        for (int col = -6; col <= 6; ++col) {
            // Odd rows shift by half a column. A negative odd row gives -1 from the remainder,
            // which still counts as true, so rows above and below the middle shift alike.
            const double x = cx + col * dx + (row % 2 ? dx / 2 : 0), y = cx + row * hexR * 1.5;
            const double d = std::hypot(x - cx, y - cx) / r;
            regularPolygon(cr, x, y, hexR * 0.92, 6, kPi / 6);
            // The lines strengthen with the square of the distance: 0.1 at the centre, about 0.19
            // halfway out and 0.45 at the edge.
            setColour(cr, withAlpha(lighter(tint, 0.5), 0.1 + 0.35 * d * d));
            cairo_set_line_width(cr, std::max(2.0, side / 160.0));
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
    // Drawn after the clip is lifted, since the clip would shave the outer half of the line
    // wherever it crossed the radius.
    circlePath(cr, cx, cx, r - 2);
    setColour(cr, withAlpha(lighter(tint, 0.6), 0.9));
    cairo_set_line_width(cr, std::max(3.0, side / 100.0));
    cairo_stroke(cr);
    sphereHighlight(cr, cx, cx, r, 0.5);
    return c;
}

} // namespace

void drawBosses(Output& out)
{
    // Writes a picture and a matching glow for each kind, under the same number.
    for (int kind = 0; kind < kBossCount; ++kind) {
        out.picture("ui/ball/boss" + std::to_string(kind) + ".png", bossPicture(kind));
        out.picture("ui/ball/boss" + std::to_string(kind) + "_bg.png", bossGlow(kind));
    }
    out.picture("ui/ball/Barrier_boss.png", shieldBubble(kBossSide, hex(0x7ad8ff)));
    out.picture("ui/ball/Barrier_plane.png", shieldBubble(380, hex(0x8affc0)));
}

} // namespace artgen
