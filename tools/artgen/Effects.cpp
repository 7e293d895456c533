// Frame runs of the effects: bullet hits, ball explosions, floor bursts, spinning candies, the boss
// warning and the edge animations of the mad and coin-double buffs. Every run changes from frame to
// frame (size, spread, brightness), so each really animates when played.

#include "tools/artgen/Art.h"

#include <cmath>
#include <string>

namespace artgen {

namespace {

// Quadratic ease-out for t in 0 to 1: it starts fast and slows to a stop, so t = 0.5 already gives
// 0.75. Past 1 it would fall again.
double ease(double t)
{
    return 1 - (1 - t) * (1 - t);
}

// [SECTION] Bullet hit: the game places it 136 px below the hit point, so the burst is drawn
// 136 px above the frame's centre and lands on the point itself.
constexpr int kHitW = 200, kHitH = 440;
// 220 - 136 = 84, measured from the top of the frame.
constexpr double kHitY = kHitH / 2.0 - 136;

// Draws one frame of the hit: a glow, a growing ring, eight spokes and a shrinking white core, all
// centred on kHitY. The frame index counts from 0.
Canvas bulletHit(int frame, int frames)
{
    Canvas c(kHitW, kHitH);
    cairo_t* cr = c.cr();
    // Runs from 0 on the first frame to exactly 1 on the last, so frames must be at least 2; a
    // single frame would divide zero by zero.
    const double t = static_cast<double>(frame) / (frames - 1);
    // The fade ends at 0.15 rather than 0, so the last frame still shows a faint burst.
    const double cx = kHitW / 2.0, fade = 1 - 0.85 * t;
    glow(cr, cx, kHitY, 30 + 50 * ease(t), hex(0xfff0a0, 0.9 * fade));
    circlePath(cr, cx, kHitY, 14 + 70 * ease(t));
    setColour(cr, hex(0xffffff, 0.8 * fade));
    cairo_set_line_width(cr, 6 * fade + 1);
    cairo_stroke(cr);
    // The spokes are gathered into one path and stroked once after the loop. They move outward
    // while shrinking from 30 px to about 8 px, and the 0.2 radian offset keeps them off the axes.
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4 + 0.2;
        const double r0 = 10 + 60 * ease(t), r1 = r0 + 26 * fade + 4;
        cairo_move_to(cr, cx + r0 * std::cos(a), kHitY + r0 * std::sin(a));
        cairo_line_to(cr, cx + r1 * std::cos(a), kHitY + r1 * std::sin(a));
    }
    setColour(cr, hex(0xffd040, fade));
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    circlePath(cr, cx, kHitY, 18 * (1 - t * 0.8));
    setColour(cr, hex(0xffffff, fade));
    cairo_fill(cr);
    return c;
}

// [SECTION] Ball explosion: fireball, shock ring, smoke and sparks.
constexpr int kBoomSide = 320;

// Paints back to front: smoke, fireball, ring, sparks. Positions come from a generator with a
// fixed seed, and time only scales them, so a puff or spark keeps its direction from frame to
// frame.
Canvas ballExplosion(int frame, int frames)
{
    Canvas c(kBoomSide, kBoomSide);
    cairo_t* cr = c.cr();
    const double t = static_cast<double>(frame) / (frames - 1);
    const double cx = kBoomSide / 2.0, fade = 1 - 0.85 * t;
    // Each frame must draw the same count of random numbers in the same order, or the pieces would
    // jump about between frames. The sparks continue this sequence, so changing the number of
    // puffs moves them as well.
    Random rnd(99);
    // Smoke puffs drift outward and grey as the fire dies.
    for (int i = 0; i < 9; ++i) {
        const double a = rnd.range(0, 2 * kPi), d = (30 + rnd.range(20, 60)) * ease(t) + 20;
        const double r = (30 + rnd.range(0, 20)) * (0.5 + t);
        const Rgba smoke = mix(hex(0xff9a3a), hex(0x6a6a74), std::min(1.0, t * 1.6));
        // The radius is capped so that distance plus radius stays within 156 of the 160 px half
        // frame. At the end a puff at d = 110 may be at most 46 px, though r could ask for 75.
        circlePath(cr, cx + d * std::cos(a), cx + d * std::sin(a), std::min(r, cx - 4 - d));
        setColour(cr, withAlpha(smoke, 0.55 * fade));
        cairo_fill(cr);
    }
    // The fireball grows from 40 to 120 px and is full size once t passes 1 / 2.2, about 0.45. In
    // a 13-frame run that is from frame 6 on, after which it only fades.
    const double core = 40 + 80 * ease(std::min(1.0, t * 2.2));
    usePattern(cr, radial(cx, cx, core,
                          {{0, hex(0xffffff, fade)},
                           {0.35, hex(0xfff080, fade)},
                           {0.7, hex(0xff7a20, 0.8 * fade)},
                           {1, hex(0xd0301a, 0)}}));
    circlePath(cr, cx, cx, core);
    cairo_fill(cr);
    // The ring starts inside the fireball at radius 30 and overtakes it, ending at 150 while its
    // line thins from 11 to 2.5 px.
    circlePath(cr, cx, cx, 30 + 120 * ease(t));
    setColour(cr, hex(0xfff4d0, 0.7 * fade));
    cairo_set_line_width(cr, 10 * fade + 1);
    cairo_stroke(cr);
    for (int i = 0; i < 12; ++i) {
        // All sparks start 20 px from the centre. The random factor then spreads them, so at the
        // end they lie between 111 and 150 px out.
        const double a = rnd.range(0, 2 * kPi), d = 20 + 130 * ease(t) * rnd.range(0.7, 1.0);
        starPath(cr, cx + d * std::cos(a), cx + d * std::sin(a), 9 * fade + 2, 3, 4, a);
        setColour(cr, hex(0xffe070, fade));
        cairo_fill(cr);
    }
    return c;
}

// [SECTION] Floor burst: a dust ring that spreads along the floor and puffs that rise.
constexpr int kDustW = 420, kDustH = 240;

// The ring and puffs spread from the frame's centre, which stands for the floor line. As in the
// explosion, a fixed seed keeps each puff on its own path through the run.
Canvas floorBurst(int frame, int frames)
{
    Canvas c(kDustW, kDustH);
    cairo_t* cr = c.cr();
    const double t = static_cast<double>(frame) / (frames - 1);
    const double cx = kDustW / 2.0, cy = kDustH / 2.0, fade = 1 - 0.85 * t;
    // The ring stays flat, from 4:1 at the start to 5:1 at the end, so it reads as lying on the
    // floor.
    ellipsePath(cr, cx, cy, 40 + 160 * ease(t), 10 + 30 * ease(t));
    setColour(cr, hex(0xfff4d8, 0.8 * fade));
    cairo_set_line_width(cr, 8 * fade + 2);
    cairo_stroke(cr);
    Random rnd(17);
    for (int i = 0; i < 10; ++i) {
        // Even puffs go left and odd ones right, five on each side.
        const double side = i % 2 ? 1 : -1;
        const double x = cx + side * (20 + rnd.range(10, 150) * ease(t));
        // The random rise is only ever subtracted, so puff centres never sink below the floor
        // line.
        const double y = cy - rnd.range(10, 90) * ease(t);
        circlePath(cr, x, y, (14 + rnd.range(0, 14)) * (0.6 + 0.6 * t));
        setColour(cr, hex(0xe8dcc4, 0.7 * fade));
        cairo_fill(cr);
    }
    // Painted last, over the dust, and shrinking from 70 to 19, so the flash is strongest on
    // impact.
    glow(cr, cx, cy, 60 * fade + 10, hex(0xffffff, 0.8 * fade));
    return c;
}

// [SECTION] Spinning candies: the face narrows and widens as it turns, the back shows darker.
constexpr int kCandySide = 128;

// Draws one candy around (cx, cy) in the caller's coordinates, so the turn comes entirely from the
// transform set by candy(). The back flag darkens the main fills, while the outlines keep their
// colour.
void candyShape(cairo_t* cr, int kind, double cx, double cy, bool back)
{
    const double dim = back ? 0.25 : 0;
    switch (kind) {
    case 1: { // wrapped sweet
        // The wrapper ends go first; their inner tips at 30 px lie under the body, which reaches
        // 38 px.
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, cx + side * 30, cy);
            cairo_line_to(cr, cx + side * 60, cy - 26);
            cairo_line_to(cr, cx + side * 60, cy + 26);
            cairo_close_path(cr);
            fillAndOutline(cr, darker(hex(0xff7ab0), dim), hex(0x8a2a50), 3);
        }
        ellipsePath(cr, cx, cy, 38, 32);
        fillAndOutline(cr, darker(hex(0xff4a8a), dim), hex(0x8a2a50), 4);
        for (int i = -1; i <= 1; ++i) {
            cairo_move_to(cr, cx + i * 16 - 8, cy - 28);
            cairo_line_to(cr, cx + i * 16 + 8, cy + 28);
        }
        setColour(cr, hex(0xffffff, 0.7));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        break;
    }
    case 2: { // gold coin
        circlePath(cr, cx, cy, 54);
        fillAndOutline(cr, darker(hex(0xf4b820), dim), hex(0x8a5a08), 5);
        circlePath(cr, cx, cy, 40);
        setColour(cr, darker(hex(0xffd860), dim));
        cairo_fill(cr);
        starPath(cr, cx, cy, 26, 11, 5, 0);
        setColour(cr, back ? hex(0xc08a18) : hex(0xfff4c0));
        cairo_fill(cr);
        break;
    }
    case 3: { // dog bone
        // Four knobs and the bar are collected in one path, so they can be outlined and filled
        // together.
        for (int sx = -1; sx <= 1; sx += 2) {
            for (int sy = -1; sy <= 1; sy += 2)
                circlePath(cr, cx + sx * 40, cy + sy * 16, 18);
        }
        cairo_rectangle(cr, cx - 40, cy - 16, 80, 32);
        // Outline first and fill over it, so the overlapping knobs read as one bone.
        setColour(cr, hex(0x9a7a5a));
        cairo_set_line_width(cr, 8);
        // The path is kept for the fill, which hides the inner half of the 8 px line and the seams
        // between the knobs, leaving 4 px of outline outside.
        cairo_stroke_preserve(cr);
        setColour(cr, darker(hex(0xfff0d8), dim));
        cairo_fill(cr);
        break;
    }
    case 4: { // lollipop
        // The stick comes before the head, which covers its top. The head ends at cy + 36 and the
        // stick at cy + 62, so 26 px stay visible.
        cairo_rectangle(cr, cx - 5, cy + 10, 10, 52);
        fillAndOutline(cr, hex(0xf4f4f4), hex(0x9a9a9a), 2);
        circlePath(cr, cx, cy - 8, 44);
        fillAndOutline(cr, darker(hex(0x6ad0ff), dim), hex(0x1a5a8a), 4);
        cairo_move_to(cr, cx, cy - 8);
        // A spiral of 60 short lines: the angle reaches 18 radians, nearly three turns, while the
        // radius reaches 39 px and so stays inside the 44 px head.
        for (int i = 0; i <= 60; ++i) {
            const double a = i * 0.3, r = i * 0.65;
            cairo_line_to(cr, cx + r * std::cos(a), cy - 8 + r * std::sin(a));
        }
        setColour(cr, hex(0xffffff, 0.85));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        break;
    }
    // Takes kind 5 and also any number without a case of its own.
    default: { // star gem
        starPath(cr, cx, cy + 4, 58, 26, 5, 0);
        fillAndOutline(cr, darker(hex(0xb47aff), dim), hex(0x4a1a8a), 4);
        starPath(cr, cx, cy + 4, 30, 14, 5, 0);
        setColour(cr, hex(0xffffff, back ? 0.2 : 0.5));
        cairo_fill(cr);
        break;
    }
    }
}

Canvas candy(int kind, int frame, int frames)
{
    Canvas c(kCandySide, kCandySide);
    cairo_t* cr = c.cr();
    // Divides by frames, not frames - 1, because the spin loops: the last frame stops one step
    // short of the first instead of repeating it.
    const double angle = 2 * kPi * frame / frames;
    // The lower limit keeps an edge-on candy visible and the scale above zero, since cairo rejects
    // a matrix that cannot be inverted. With 12 frames, frame 3 would need it; with 11 the
    // thinnest value is about 0.14.
    const double squeeze = std::max(0.08, std::fabs(std::cos(angle)));
    const bool back = std::cos(angle) < 0;
    const double cx = kCandySide / 2.0;
    glow(cr, cx, cx, cx, hex(0xfff6c0, 0.35));
    cairo_save(cr);
    // Moving the origin to the centre before scaling makes the candy narrow about its own middle.
    // The restore brings back plain frame coordinates for the glint.
    cairo_translate(cr, cx, cx);
    cairo_scale(cr, squeeze, 1);
    candyShape(cr, kind, 0, 0, back);
    cairo_restore(cr);
    // A glint sweeps across as the candy turns.
    const double gx = cx + 40 * std::sin(angle);
    // The glint dims with the squeeze, so it is faint when the candy is seen edge-on.
    glow(cr, gx - 14, cx - 26, 16, hex(0xffffff, 0.8 * squeeze));
    return c;
}

// [SECTION] Boss warning banner: two frames that alternate.
constexpr int kWarnW = 1200, kWarnH = 420;

// Paints a black band and lays slanted yellow bars over it. h must be above zero, because it is
// also the loop's step.
void hazardStripe(cairo_t* cr, double y, double h)
{
    // A clip can only be narrowed, so the save and restore are what free the rest of the canvas
    // again. The clip also trims the bars that overshoot both ends.
    cairo_save(cr);
    cairo_rectangle(cr, 0, y, kWarnW, h);
    cairo_clip(cr);
    setColour(cr, hex(0x1a1a1a));
    cairo_paint(cr);
    // Bars are h wide with a pitch of 2h, giving equal black and yellow. For h = 50 the first
    // starts at x = -50 and its top edge covers 0 to 50, so the slant leaves no gap in the pattern
    // at the left.
    for (double x = -h; x < kWarnW + h; x += 2 * h) {
        cairo_move_to(cr, x, y + h);
        cairo_line_to(cr, x + h, y);
        cairo_line_to(cr, x + 2 * h, y);
        cairo_line_to(cr, x + h, y + h);
        cairo_close_path(cr);
    }
    setColour(cr, hex(0xffd000));
    cairo_fill(cr);
    cairo_restore(cr);
}

// Draws a triangle with its tip s above cy and its base 0.8 s below, so its middle lies lower than
// cy; the mark is moved down by 0.15 s to match.
void warningSign(cairo_t* cr, double cx, double cy, double s)
{
    cairo_move_to(cr, cx, cy - s);
    cairo_line_to(cr, cx + s * 1.1, cy + s * 0.8);
    cairo_line_to(cr, cx - s * 1.1, cy + s * 0.8);
    cairo_close_path(cr);
    fillAndOutline(cr, hex(0xffd000), hex(0x1a1a1a), 10);
    centredText(cr, "!", cx, cy + s * 0.15, s * 1.2, hex(0x1a1a1a), {}, 0);
}

// Both frames share the same geometry and differ only in colour and glow, so alternating them
// flashes the banner without moving it.
Canvas warning(bool bright)
{
    Canvas c(kWarnW, kWarnH);
    cairo_t* cr = c.cr();
    const Rgba red = bright ? hex(0xff2a2a) : hex(0xa8101a);
    roundedRect(cr, 0, 60, kWarnW, kWarnH - 120, 30);
    usePattern(cr,
               linear(0, 60, 0, kWarnH - 60, {{0, lighter(red, 0.25)}, {0.5, red}, {1, darker(red, 0.35)}}));
    cairo_fill(cr);
    // The glow is larger than the banner is high, so it is clipped to y 70 to 350. Otherwise it
    // would spill into the transparent margins.
    if (bright) {
        cairo_save(cr);
        cairo_rectangle(cr, 0, 70, kWarnW, kWarnH - 140);
        cairo_clip(cr);
        glow(cr, kWarnW / 2.0, kWarnH / 2.0, 420, hex(0xffe0a0, 0.45));
        cairo_restore(cr);
    }
    // The stripes cover y 20 to 70 and 350 to 400, overlapping the red band by 10 px on each side;
    // they must be drawn after it to hide its edges.
    hazardStripe(cr, 20, 50);
    hazardStripe(cr, kWarnH - 70, 50);
    warningSign(cr, 115, kWarnH / 2.0, 72);
    warningSign(cr, kWarnW - 115, kWarnH / 2.0, 72);
    centredText(cr, "WARNING", kWarnW / 2.0, kWarnH / 2.0, 122, hex(0xffffff),
                bright ? hex(0x5a0000) : hex(0x2a0000), 14);
    return c;
}

// [SECTION] Edge animations. Each is drawn as a horizontal strip whose screen edge is its bottom,
// then turned onto the four sides; "down" is the strip itself.
constexpr int kEdgeLength = 2048, kEdgeWidth = 1536;
// The index is the side number used by stripLength(), sideCanvas() and the sheet loops, and the
// words become part of the frame names. Sides 0 and 3 are the horizontal ones, so the order must
// not change alone.
constexpr const char* kSides[4] = {"down", "left", "right", "up"};

// Length along the screen edge: 1536 for bottom and top, 2048 for left and right.
double stripLength(int side)
{
    return (side == 0 || side == 3) ? kEdgeWidth : kEdgeLength;
}

// A canvas for one side whose drawing context already maps strip coordinates onto that side.
Canvas sideCanvas(int side, int thickness)
{
    // Vertical sides swap width and height: with thickness 200, side 0 gives 1536 x 200 and side 1
    // gives 200 x 2048.
    const bool horizontal = side == 0 || side == 3;
    const int length = static_cast<int>(stripLength(side));
    Canvas c(horizontal ? length : thickness, horizontal ? thickness : length);
    const double t = thickness;
    cairo_matrix_t toSide;
    // In each case the strip's bottom, y = t, must land on the outer edge. Left maps (x, y) to (t
    // - y, x), so y = t becomes x = 0; right swaps the two coordinates, so it becomes x = t; top
    // flips y, so it becomes y = 0.
    switch (side) {
    case 0:
        cairo_matrix_init(&toSide, 1, 0, 0, 1, 0, 0);
        break;
    case 1:
        cairo_matrix_init(&toSide, 0, 1, -1, 0, t, 0);
        break;
    case 2:
        cairo_matrix_init(&toSide, 0, 1, 1, 0, 0, 0);
        break;
    default:
        cairo_matrix_init(&toSide, 1, 0, 0, -1, 0, t);
        break;
    }
    // The matrix stays on the context after the return, so callers draw in strip coordinates and
    // need no code per side.
    cairo_transform(c.cr(), &toSide);
    return c;
}

// Draws a red base glow and two rows of flame tongues. Four frames of a quarter turn each make a
// full sine cycle, so frame 3 leads smoothly back to frame 0.
Canvas fireEdge(int side, int frame)
{
    constexpr int kThick = 200;
    Canvas c = sideCanvas(side, kThick);
    const double length = stripLength(side);
    cairo_t* cr = c.cr();
    usePattern(cr, linear(0, kThick, 0, kThick * 0.3, {{0, hex(0xff3a10, 0.75)}, {1, hex(0xff3a10, 0)}}));
    cairo_rectangle(cr, 0, 0, length, kThick);
    cairo_fill(cr);
    // The seed depends on the side but not on the frame: the sides differ, yet each flame keeps
    // its phase through the cycle.
    Random rnd(static_cast<std::uint64_t>(side * 7 + 3));
    const double phaseStep = kPi / 2;
    // The first row is wide and orange; the second is lower, narrower and yellow, shifted by 28,
    // half the 56 px spacing, to fill the gaps.
    for (int layer = 0; layer < 2; ++layer) {
        for (double x = -20; x < length + 40; x += 56) {
            const double phase = rnd.range(0, 2 * kPi);
            // Heights swing by 44 px around 140 or 90, so the tallest tongue reaches 184 and its
            // tip stays inside the 200 px strip.
            const double h =
                kThick * (layer ? 0.45 : 0.7) + kThick * 0.22 * std::sin(phase + frame * phaseStep);
            // Sway uses twice the phase, so the tongues do not all lean in step with their height.
            const double w = layer ? 22 : 34, sway = 14 * std::sin(phase * 2 + frame * phaseStep);
            const double x0 = x + layer * 28;
            cairo_move_to(cr, x0 - w, kThick);
            cairo_curve_to(cr, x0 - w, kThick - h * 0.5, x0 + sway - 4, kThick - h * 0.8, x0 + sway,
                           kThick - h);
            cairo_curve_to(cr, x0 + sway + 4, kThick - h * 0.8, x0 + w, kThick - h * 0.5, x0 + w, kThick);
            cairo_close_path(cr);
            const Rgba root = layer ? hex(0xffd040) : hex(0xff5a10);
            // The gradient spans this tongue's own height, so the tip fades to nothing however
            // tall it is in this frame.
            usePattern(cr, linear(0, kThick, 0, kThick - h,
                                  {{0, withAlpha(root, 0.95)},
                                   {0.6, withAlpha(lighter(root, 0.3), 0.75)},
                                   {1, hex(0xfff0a0, 0)}}));
            cairo_fill(cr);
        }
    }
    return c;
}

// A pulsing band of light with twinkling stars, on the same four-frame cycle and per-side seed as
// fireEdge().
Canvas lightEdge(int side, int frame)
{
    constexpr int kThick = 160;
    Canvas c = sideCanvas(side, kThick);
    const double length = stripLength(side);
    cairo_t* cr = c.cr();
    // Gives 0.55, 0.8, 0.55 and 0.3 for frames 0 to 3.
    const double pulse = 0.55 + 0.25 * std::sin(frame * kPi / 2);
    usePattern(cr,
               linear(0, kThick, 0, 0,
                      {{0, hex(0xffd24a, pulse)}, {0.4, hex(0xffe890, pulse * 0.4)}, {1, hex(0xfff4c0, 0)}}));
    cairo_rectangle(cr, 0, 0, length, kThick);
    cairo_fill(cr);
    Random rnd(static_cast<std::uint64_t>(side * 11 + 5));
    for (double x = 30; x < length; x += 90) {
        // The phase and the height are drawn in this order for each star in each frame, which
        // keeps the stars in place while they twinkle.
        const double phase = rnd.range(0, 2 * kPi);
        const double twinkle = 0.5 + 0.5 * std::sin(phase + frame * kPi / 2);
        const double y = kThick - rnd.range(20, 110);
        const double s = 10 + 22 * twinkle;
        glow(cr, x, y, s * 1.6, hex(0xfff4c0, 0.5 * twinkle));
        starPath(cr, x, y, s, s * 0.22, 4, 0);
        // Opacity never drops below 0.4 and size never below 10, so a star dims but does not
        // vanish.
        setColour(cr, hex(0xffffff, 0.4 + 0.6 * twinkle));
        cairo_fill(cr);
    }
    return c;
}

} // namespace

// Builds each sheet completely, then moves it into the output; a sheet must not be used after
// that. The last argument of add() is true for the first frame of each run.
void drawEffects(Output& out)
{
    Sheet hits("texiao/bullets_bomb.plist");
    // Names count from 1 but drawing counts from 0, hence i - 1. The loop limit and the frame
    // count passed along must agree, or the run would not end at t = 1.
    for (int i = 1; i <= 15; ++i) {
        hits.add("bullets_bomb_" + std::to_string(i) + ".png", bulletHit(i - 1, 15), i == 1);
    }
    out.sheet(std::move(hits));

    Sheet booms("texiao/element_bomb.plist");
    for (int i = 0; i <= 12; ++i) {
        booms.add("element_bomb_" + std::to_string(i) + ".png", ballExplosion(i, 13), i == 0);
    }
    out.sheet(std::move(booms));

    Sheet dust("texiao/down_bomb.plist");
    for (int i = 1; i <= 14; ++i) {
        dust.add("down_bomb_" + std::to_string(i) + ".png", floorBurst(i - 1, 14), i == 1);
    }
    out.sheet(std::move(dust));

    Sheet coins("texiao/coin.plist");
    for (int kind = 1; kind <= 5; ++kind) {
        // Kind 1 carries variant 2 in its name and the others variant 1, as in
        // candy_dog_bone_1_2_0.png and candy_dog_bone_2_1_0.png.
        const int variant = kind == 1 ? 2 : 1;
        for (int i = 0; i <= 10; ++i) {
            coins.add("candy_dog_bone_" + std::to_string(kind) + "_" + std::to_string(variant) + "_" +
                          std::to_string(i) + ".png",
                      candy(kind, i, 11), i == 0);
        }
    }
    out.sheet(std::move(coins));

    Sheet warn("texiao/warning.plist");
    warn.add("warning01.png", warning(true), true);
    warn.add("warning02.png", warning(false), false);
    out.sheet(std::move(warn));

    // The mad flames are spread over five sheets, as the loading scene reads them: the bottom and
    // top strips get one sheet each, the eight tall side frames share the other three.
    std::vector<Sheet> fire;
    for (int s = 0; s < 5; ++s)
        fire.emplace_back("texiao/fire_mad-" + std::to_string(s) + ".plist");
    // Counts across both tall sides and advances only for them. Left frames go to sheets 2, 3, 4,
    // 2 and right frames to 3, 4, 2, 3, so no sheet holds more than three.
    int tall = 0;
    for (int side = 0; side < 4; ++side) {
        for (int f = 0; f < 4; ++f) {
            const bool horizontal = side == 0 || side == 3;
            const int sheet = horizontal ? (side == 0 ? 0 : 1) : 2 + (tall++ % 3);
            fire[static_cast<size_t>(sheet)].add(
                std::string("fire_") + kSides[side] + std::to_string(f) + ".png", fireEdge(side, f), f == 0);
        }
    }
    for (Sheet& s : fire)
        out.sheet(std::move(s));

    for (int side = 0; side < 4; ++side) {
        Sheet light("texiao/light-" + std::to_string(side) + ".plist");
        for (int f = 0; f < 4; ++f) {
            light.add(std::string("light_") + kSides[side] + std::to_string(f) + ".png", lightEdge(side, f),
                      f == 0);
        }
        out.sheet(std::move(light));
    }
}

} // namespace artgen
