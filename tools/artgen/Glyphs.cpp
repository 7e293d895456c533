/*
 * Draws small icons as vector shapes on a cairo context. A glyph takes a centre and a size s and
 * places its points at multiples of s, so line widths and details scale with it; y grows downward.
 * Parts are painted back to front, and later ones often hide the ends of earlier ones. Colours,
 * line widths, caps and joins set directly here stay on the context after the call, while
 * rotations, the dash pattern and the fill rule are reset. A path left on the context by the
 * caller can be painted along with the first shape.
 */
#include "tools/artgen/Glyphs.h"

#include <cmath>

namespace artgen {

namespace {
// Used for the rim of badge().
const Rgba kInk = hex(0x2a2030);
}

// Builds all six arms as one path and strokes them together, so the arms join cleanly at the
// centre.
void snowflakeGlyph(cairo_t* cr, double cx, double cy, double s, const Rgba& colour)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    for (int i = 0; i < 6; ++i) {
        // The rotation adds up: six steps of 60 degrees make a full turn, so the same upright arm
        // is traced in six directions.
        cairo_rotate(cr, kPi / 3);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0, -s);
        // The two side twigs leave the arm at 0.55 s and end at 0.8 s, short of the arm's tip.
        cairo_move_to(cr, 0, -s * 0.55);
        cairo_line_to(cr, s * 0.25, -s * 0.8);
        cairo_move_to(cr, 0, -s * 0.55);
        cairo_line_to(cr, -s * 0.25, -s * 0.8);
    }
    // Cairo keeps the path when the state is restored, so the arms stay in place while the stroke
    // is made in the caller's own coordinates.
    cairo_restore(cr);
    outlinedStroke(cr, colour, s * 0.22, s * 0.12);
}

void flameGlyph(cairo_t* cr, double cx, double cy, double s)
{
    // Only traces the outline; the caller paints it. Offsets are multiplied by scale, so the inner
    // flame is a smaller copy around the same centre, and the notch on the left side gives the
    // flame its curl.
    auto tongue = [&](double scale) {
        cairo_move_to(cr, cx, cy - s * scale);
        cairo_curve_to(cr, cx + s * 0.9 * scale, cy - s * 0.2 * scale, cx + s * 0.7 * scale,
                       cy + s * 0.9 * scale, cx, cy + s * 0.9 * scale);
        cairo_curve_to(cr, cx - s * 0.7 * scale, cy + s * 0.9 * scale, cx - s * 0.9 * scale,
                       cy - s * 0.1 * scale, cx - s * 0.25 * scale, cy - s * 0.45 * scale);
        cairo_curve_to(cr, cx - s * 0.2 * scale, cy - s * 0.1 * scale, cx + s * 0.1 * scale,
                       cy - s * 0.3 * scale, cx, cy - s * scale);
        cairo_close_path(cr);
    };
    tongue(1.0);
    fillAndOutline(cr, hex(0xff6a1a), hex(0x8a2a08), s * 0.08);
    // At 0.55 the tip lies 0.55 s above the centre and the base about 0.5 s below, so an orange
    // border remains all round.
    tongue(0.55);
    cairo_translate(cr, 0, 0);
    setColour(cr, hex(0xffe060));
    cairo_fill(cr);
}

// The right half is traced downward and the left half mirrors it back up, so a change to one curve
// must be repeated with the opposite sign in the other.
void shieldGlyph(cairo_t* cr, double cx, double cy, double s, const Rgba& colour)
{
    cairo_move_to(cr, cx, cy - s);
    cairo_line_to(cr, cx + s * 0.8, cy - s * 0.7);
    cairo_curve_to(cr, cx + s * 0.8, cy + s * 0.1, cx + s * 0.45, cy + s * 0.65, cx, cy + s);
    cairo_curve_to(cr, cx - s * 0.45, cy + s * 0.65, cx - s * 0.8, cy + s * 0.1, cx - s * 0.8, cy - s * 0.7);
    cairo_close_path(cr);
    fillAndOutline(cr, colour, darker(colour, 0.6), s * 0.1);
    // The cross bars stop short of the outline, at 0.75 s up and down and 0.6 s to the sides, and
    // are partly transparent so the shield's colour shows through.
    cairo_move_to(cr, cx, cy - s * 0.75);
    cairo_line_to(cr, cx, cy + s * 0.75);
    cairo_move_to(cr, cx - s * 0.6, cy - s * 0.2);
    cairo_line_to(cr, cx + s * 0.6, cy - s * 0.2);
    setColour(cr, {1, 1, 1, 0.7});
    cairo_set_line_width(cr, s * 0.12);
    cairo_stroke(cr);
}

// Starts at the bottom tip, runs up the left lobe to the notch at 0.4 s above the centre, and
// returns by a mirrored right lobe.
void heartGlyph(cairo_t* cr, double cx, double cy, double s, const Rgba& colour)
{
    cairo_move_to(cr, cx, cy + s * 0.9);
    // The control point at 1.3 s only pulls the curve; the outline itself reaches about 0.74 s to
    // each side.
    cairo_curve_to(cr, cx - s * 1.3, cy - s * 0.05, cx - s * 0.6, cy - s * 1.05, cx, cy - s * 0.4);
    cairo_curve_to(cr, cx + s * 0.6, cy - s * 1.05, cx + s * 1.3, cy - s * 0.05, cx, cy + s * 0.9);
    cairo_close_path(cr);
    fillAndOutline(cr, colour, darker(colour, 0.55), s * 0.1);
    // A small highlight on the upper left lobe.
    ellipsePath(cr, cx - s * 0.42, cy - s * 0.35, s * 0.18, s * 0.12);
    setColour(cr, {1, 1, 1, 0.7});
    cairo_fill(cr);
}

// The order matters: the fuse and its spark come first, and the ball is painted last to cover the
// fuse's lower end.
void bombGlyph(cairo_t* cr, double cx, double cy, double s)
{
    cairo_move_to(cr, cx + s * 0.35, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 0.5, cy - s * 0.8, cx + s * 0.75, cy - s * 0.75, cx + s * 0.7, cy - s * 0.95);
    setColour(cr, hex(0x8a6a3a));
    cairo_set_line_width(cr, s * 0.1);
    cairo_stroke(cr);
    // The spark is centred on the point where the fuse curve ends, so the two must be moved
    // together.
    starPath(cr, cx + s * 0.7, cy - s * 0.95, s * 0.22, s * 0.08, 8, 0);
    setColour(cr, hex(0xffd040));
    cairo_fill(cr);
    // The ball sits a little left of and below the centre, which leaves room for the fuse at the
    // upper right.
    glossySphere(cr, cx - s * 0.08, cy + s * 0.12, s * 0.72, hex(0x30384a));
}

// The sword is drawn upright around the origin and turned by 45 degrees. With y pointing down a
// positive angle turns clockwise, so the tip ends at the upper right.
void swordGlyph(cairo_t* cr, double cx, double cy, double s)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, kPi / 4);
    cairo_move_to(cr, -s * 0.14, s * 0.35);
    cairo_line_to(cr, -s * 0.14, -s * 0.75);
    cairo_line_to(cr, 0, -s * 1.0);
    cairo_line_to(cr, s * 0.14, -s * 0.75);
    cairo_line_to(cr, s * 0.14, s * 0.35);
    cairo_close_path(cr);
    fillAndOutline(cr, hex(0xe8eef8), hex(0x4a5060), s * 0.06);
    // The guard starts at 0.33 s, just above the blade's end at 0.35 s, and the grip starts at
    // 0.48 s, inside the guard. These small overlaps hide the joints.
    roundedRect(cr, -s * 0.45, s * 0.33, s * 0.9, s * 0.16, s * 0.06);
    fillAndOutline(cr, hex(0xffc030), hex(0x7a5010), s * 0.05);
    roundedRect(cr, -s * 0.1, s * 0.48, s * 0.2, s * 0.45, s * 0.06);
    fillAndOutline(cr, hex(0x8a4a20), hex(0x3a1a08), s * 0.05);
    cairo_restore(cr);
}

// Paints the glass, then the sand, then the two end caps over the glass edges.
void hourglassGlyph(cairo_t* cr, double cx, double cy, double s, const Rgba& colour)
{
    cairo_move_to(cr, cx - s * 0.6, cy - s * 0.85);
    cairo_line_to(cr, cx + s * 0.6, cy - s * 0.85);
    // The outline narrows to 0.08 s on each side of the centre, so the neck is 0.16 s wide and
    // both bulbs form a single closed shape.
    cairo_line_to(cr, cx + s * 0.08, cy);
    cairo_line_to(cr, cx + s * 0.6, cy + s * 0.85);
    cairo_line_to(cr, cx - s * 0.6, cy + s * 0.85);
    cairo_line_to(cr, cx - s * 0.08, cy);
    cairo_close_path(cr);
    fillAndOutline(cr, hex(0xe8f6ff, 0.9), darker(colour, 0.5), s * 0.08);
    // The sand is a triangle in the lower bulb. Its half width of 0.4 s at the base stays inside
    // the glass, which is about 0.54 s wide to each side at that height.
    cairo_move_to(cr, cx - s * 0.4, cy + s * 0.75);
    cairo_line_to(cr, cx + s * 0.4, cy + s * 0.75);
    cairo_line_to(cr, cx, cy + s * 0.3);
    cairo_close_path(cr);
    setColour(cr, hex(0xf0c040));
    cairo_fill(cr);
    // The caps are centred on y = -0.85 s and +0.85 s, exactly where the glass ends, so they cover
    // its top and bottom lines.
    for (int side = -1; side <= 1; side += 2) {
        cairo_rectangle(cr, cx - s * 0.75, cy + side * s * 0.85 - s * 0.08, s * 1.5, s * 0.16);
        fillAndOutline(cr, colour, darker(colour, 0.5), s * 0.05);
    }
}

// The ring is painted after the ball, so the whole of it passes in front rather than half behind.
void orbitGlyph(cairo_t* cr, double cx, double cy, double s, const Rgba& colour)
{
    glossySphere(cr, cx, cy, s * 0.5, colour);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // A negative angle turns anticlockwise here, about 23 degrees, which lifts the right end of
    // the ring.
    cairo_rotate(cr, -0.4);
    ellipsePath(cr, 0, 0, s * 0.95, s * 0.32);
    // The transform is dropped before stroking; the tilted ellipse is already in the path.
    cairo_restore(cr);
    setColour(cr, {1, 1, 1, 0.9});
    cairo_set_line_width(cr, s * 0.08);
    cairo_stroke(cr);
    // The two moons lie opposite each other through the centre, near the ends of the tilted ring.
    // A change to the tilt needs new positions here.
    glossySphere(cr, cx + s * 0.8, cy - s * 0.42, s * 0.17, hex(0xe0e6f0));
    glossySphere(cr, cx - s * 0.8, cy + s * 0.42, s * 0.17, hex(0xe0e6f0));
}

// Draws four arrows along the diagonals. Each is traced pointing along negative y, which leads
// away from the centre, and then turned into place.
void arrowsGlyph(cairo_t* cr, double cx, double cy, double s, bool outward, const Rgba& colour)
{
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, kPi / 4 + i * kPi / 2);
        // Outward arrows run from 0.45 s to a tip at s; inward ones start at 0.95 s and have their
        // tip at 0.25 s, near the centre.
        const double tip = outward ? -s : -s * 0.25, base = outward ? -s * 0.45 : -s * 0.95;
        // The sign sets the head behind the tip in both cases: outward the barbs lie at -s + 0.3 s
        // = -0.7 s, inward at -0.25 s - 0.3 s = -0.55 s.
        const double dir = tip < base ? -1 : 1;
        cairo_move_to(cr, 0, tip);
        cairo_line_to(cr, s * 0.28, tip - dir * s * 0.3);
        cairo_line_to(cr, s * 0.1, tip - dir * s * 0.3);
        cairo_line_to(cr, s * 0.1, base);
        cairo_line_to(cr, -s * 0.1, base);
        cairo_line_to(cr, -s * 0.1, tip - dir * s * 0.3);
        cairo_line_to(cr, -s * 0.28, tip - dir * s * 0.3);
        cairo_close_path(cr);
        // Restored before painting, so the next arrow's rotation starts from the caller's
        // transform instead of adding to this one.
        cairo_restore(cr);
        fillAndOutline(cr, colour, darker(colour, 0.6), s * 0.05);
    }
}

// Two marks pointing right, collected in one path and stroked together.
void chevronsGlyph(cairo_t* cr, double cx, double cy, double s, const Rgba& colour)
{
    for (int i = 0; i < 2; ++i) {
        // The marks start at -0.55 s and +0.05 s. Each is 0.5 s deep, so the second tip lies at
        // +0.55 s and the pair is centred on cx.
        const double x = cx - s * 0.55 + i * s * 0.6;
        cairo_move_to(cr, x, cy - s * 0.7);
        cairo_line_to(cr, x + s * 0.5, cy);
        cairo_line_to(cr, x, cy + s * 0.7);
    }
    outlinedStroke(cr, colour, s * 0.36, s * 0.22);
}

// Layers from the outside in: shaded disc with a dark rim, a pale inner ring, then the star.
void coinGlyph(cairo_t* cr, double cx, double cy, double s)
{
    circlePath(cr, cx, cy, s * 0.95);
    usePattern(cr, radial(cx, cy, 0, s, {{0, hex(0xffe890)}, {0.7, hex(0xf6b820)}, {1, hex(0xc88a10)}},
                          cx - s * 0.3, cy - s * 0.3));
    // The path is kept so that the same circle can be stroked as the rim.
    cairo_fill_preserve(cr);
    setColour(cr, hex(0x8a5a08));
    cairo_set_line_width(cr, s * 0.09);
    cairo_stroke(cr);
    circlePath(cr, cx, cy, s * 0.68);
    setColour(cr, hex(0xfff0a0, 0.8));
    cairo_set_line_width(cr, s * 0.07);
    cairo_stroke(cr);
    starPath(cr, cx, cy + s * 0.03, s * 0.45, s * 0.19, 5, 0);
    setColour(cr, hex(0xfff6d0));
    cairo_fill(cr);
}

// Fills and outlines the stone first, then draws the facet lines over it with partly transparent
// white.
void diamondGlyph(cairo_t* cr, double cx, double cy, double s)
{
    // Three levels shared by the outline and the facets: the flat top, the widest line and the
    // bottom point. Because both use them, the facets keep meeting the outline when a level is
    // changed.
    const double top = cy - s * 0.6, mid = cy - s * 0.2, bottom = cy + s * 0.9;
    cairo_move_to(cr, cx - s * 0.55, top);
    cairo_line_to(cr, cx + s * 0.55, top);
    cairo_line_to(cr, cx + s * 0.95, mid);
    cairo_line_to(cr, cx, bottom);
    cairo_line_to(cr, cx - s * 0.95, mid);
    cairo_close_path(cr);
    usePattern(cr, linear(cx - s, top, cx + s, bottom,
                          {{0, hex(0xb8f4ff)}, {0.5, hex(0x3ac0f0)}, {1, hex(0x1a6ad0)}}));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0x0f3a80));
    cairo_set_line_width(cr, s * 0.08);
    // Round joins soften the corners of the outline and stay in force for the facet lines below.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - s * 0.95, mid);
    cairo_line_to(cr, cx + s * 0.95, mid);
    // One line runs from the top down to the bottom point and back up the other side, bending at
    // the widest level.
    cairo_move_to(cr, cx - s * 0.3, top);
    cairo_line_to(cr, cx - s * 0.4, mid);
    cairo_line_to(cr, cx, bottom);
    cairo_line_to(cr, cx + s * 0.4, mid);
    cairo_line_to(cr, cx + s * 0.3, top);
    setColour(cr, hex(0xffffff, 0.6));
    cairo_set_line_width(cr, s * 0.05);
    cairo_stroke(cr);
}

// The shackle is drawn before the body, which covers its lower ends.
void lockGlyph(cairo_t* cr, double cx, double cy, double s)
{
    // Starts a fresh subpath so that cairo does not draw a line from an earlier point to the start
    // of the arc.
    cairo_new_sub_path(cr);
    // With y pointing down, the angles from pi to 2 pi trace the upper half of the circle.
    cairo_arc(cr, cx, cy - s * 0.2, s * 0.45, kPi, 2 * kPi);
    setColour(cr, hex(0x4a4e58));
    cairo_set_line_width(cr, s * 0.2);
    cairo_stroke_preserve(cr);
    setColour(cr, hex(0xb8bcc8));
    cairo_set_line_width(cr, s * 0.1);
    cairo_stroke(cr);
    // The legs carry the arc's ends down to cy, while the body begins at 0.1 s above it, so no gap
    // opens between them.
    cairo_move_to(cr, cx - s * 0.45, cy - s * 0.2);
    cairo_line_to(cr, cx - s * 0.45, cy);
    cairo_move_to(cr, cx + s * 0.45, cy - s * 0.2);
    cairo_line_to(cr, cx + s * 0.45, cy);
    setColour(cr, hex(0x4a4e58));
    cairo_set_line_width(cr, s * 0.2);
    cairo_stroke(cr);
    roundedRect(cr, cx - s * 0.75, cy - s * 0.1, s * 1.5, s * 1.05, s * 0.18);
    usePattern(cr, linear(0, cy - s * 0.1, 0, cy + s, {{0, hex(0xffd860)}, {1, hex(0xd89a18)}}));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0x7a5208));
    cairo_set_line_width(cr, s * 0.08);
    cairo_stroke(cr);
    // The keyhole is a disc with a slot that starts at the disc's centre, so the two merge when
    // filled in one colour.
    circlePath(cr, cx, cy + s * 0.3, s * 0.14);
    cairo_rectangle(cr, cx - s * 0.06, cy + s * 0.3, s * 0.12, s * 0.32);
    setColour(cr, hex(0x5a3a08));
    cairo_fill(cr);
}

// Traces the toothed rim point by point, adds a circle for the hub and lets the fill rule cut it
// out.
void gearGlyph(cairo_t* cr, double cx, double cy, double s, const Rgba& colour)
{
    constexpr int kTeeth = 8;
    // With no current point, the first cairo_line_to acts as a move, so the loop needs no special
    // first step.
    cairo_new_path(cr);
    for (int i = 0; i < kTeeth * 4; ++i) {
        const double a = i * 2 * kPi / (kTeeth * 4);
        // Each tooth takes four points, two at s and two at 0.75 s. Eight teeth give 32 points,
        // 11.25 degrees apart, with sloping sides between tip and gap.
        const double r = (i % 4 < 2) ? s : s * 0.75;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
    circlePath(cr, cx, cy, s * 0.32);
    // Under the even-odd rule the area inside both outlines is left empty, whichever way the
    // circle is traced.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillAndOutline(cr, colour, darker(colour, 0.6), s * 0.08);
    // Puts back cairo's default rule; otherwise overlapping parts of later shapes would turn into
    // holes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// Both handles are full circles painted first; the bowl then hides their inner halves.
void trophyGlyph(cairo_t* cr, double cx, double cy, double s)
{
    for (int side = -1; side <= 1; side += 2) {
        circlePath(cr, cx + side * s * 0.55, cy - s * 0.4, s * 0.25);
        setColour(cr, hex(0xc88a10));
        cairo_set_line_width(cr, s * 0.1);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, cx - s * 0.6, cy - s * 0.8);
    cairo_line_to(cr, cx + s * 0.6, cy - s * 0.8);
    // The bowl's two curves meet at the bottom, 0.2 s below the centre, where the stem begins.
    cairo_curve_to(cr, cx + s * 0.6, cy, cx + s * 0.3, cy + s * 0.15, cx, cy + s * 0.2);
    cairo_curve_to(cr, cx - s * 0.3, cy + s * 0.15, cx - s * 0.6, cy, cx - s * 0.6, cy - s * 0.8);
    cairo_close_path(cr);
    // The gradient runs from left to right with its brightest stop at 0.4, which is 0.2 s left of
    // the centre, so the cup looks round.
    usePattern(cr,
               linear(cx - s, 0, cx + s, 0, {{0, hex(0xd89a18)}, {0.4, hex(0xffe890)}, {1, hex(0xc88a10)}}));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0x7a5208));
    cairo_set_line_width(cr, s * 0.07);
    cairo_stroke(cr);
    // The stem fills the space from the bowl's bottom at 0.2 s to the top of the base at 0.6 s.
    cairo_rectangle(cr, cx - s * 0.1, cy + s * 0.2, s * 0.2, s * 0.4);
    roundedRect(cr, cx - s * 0.45, cy + s * 0.6, s * 0.9, s * 0.3, s * 0.08);
    fillAndOutline(cr, hex(0xe8a820), hex(0x7a5208), s * 0.06);
    starPath(cr, cx, cy - s * 0.35, s * 0.25, s * 0.1, 5, 0);
    setColour(cr, hex(0xfff6d0));
    cairo_fill(cr);
}

// Builds up from the white page to the red header, the two binding tabs and the green tick.
void calendarGlyph(cairo_t* cr, double cx, double cy, double s)
{
    roundedRect(cr, cx - s * 0.85, cy - s * 0.7, s * 1.7, s * 1.55, s * 0.18);
    fillAndOutline(cr, hex(0xffffff), hex(0x4a4e58), s * 0.08);
    // The header repeats the page's left edge, top, width and corner radius so that they line up;
    // change them in both places.
    roundedRect(cr, cx - s * 0.85, cy - s * 0.7, s * 1.7, s * 0.45, s * 0.18);
    setColour(cr, hex(0xe84a3a));
    cairo_fill(cr);
    for (int side = -1; side <= 1; side += 2) {
        // The tabs run from 0.9 s to 0.5 s above the centre and so straddle the page's top edge at
        // 0.7 s.
        roundedRect(cr, cx + side * s * 0.45 - s * 0.08, cy - s * 0.9, s * 0.16, s * 0.4, s * 0.08);
        setColour(cr, hex(0x4a4e58));
        cairo_fill(cr);
    }
    // The tick is one open path, so its bend gets the round join and its ends the round caps.
    cairo_move_to(cr, cx - s * 0.4, cy + s * 0.25);
    cairo_line_to(cr, cx - s * 0.1, cy + s * 0.55);
    cairo_line_to(cr, cx + s * 0.45, cy - s * 0.05);
    setColour(cr, hex(0x3ab04a));
    cairo_set_line_width(cr, s * 0.18);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// The sheet has three panels with folds at 0.3 s on each side. The top and bottom edges zigzag in
// parallel, so the map is 1.4 s high at each corner and fold.
void mapGlyph(cairo_t* cr, double cx, double cy, double s)
{
    cairo_move_to(cr, cx - s * 0.9, cy - s * 0.6);
    cairo_line_to(cr, cx - s * 0.3, cy - s * 0.8);
    cairo_line_to(cr, cx + s * 0.3, cy - s * 0.6);
    cairo_line_to(cr, cx + s * 0.9, cy - s * 0.8);
    cairo_line_to(cr, cx + s * 0.9, cy + s * 0.6);
    cairo_line_to(cr, cx + s * 0.3, cy + s * 0.8);
    cairo_line_to(cr, cx - s * 0.3, cy + s * 0.6);
    cairo_line_to(cr, cx - s * 0.9, cy + s * 0.8);
    cairo_close_path(cr);
    fillAndOutline(cr, hex(0xf4e4b0), hex(0x7a5a30), s * 0.08);
    // The fold lines connect the outline's own corner points and must follow if those move.
    cairo_move_to(cr, cx - s * 0.3, cy - s * 0.8);
    cairo_line_to(cr, cx - s * 0.3, cy + s * 0.6);
    cairo_move_to(cr, cx + s * 0.3, cy - s * 0.6);
    cairo_line_to(cr, cx + s * 0.3, cy + s * 0.8);
    setColour(cr, hex(0x7a5a30, 0.6));
    cairo_set_line_width(cr, s * 0.05);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - s * 0.6, cy + s * 0.3);
    cairo_curve_to(cr, cx - s * 0.2, cy - s * 0.2, cx + s * 0.1, cy + s * 0.4, cx + s * 0.55, cy - s * 0.3);
    setColour(cr, hex(0xe84a3a));
    cairo_set_line_width(cr, s * 0.08);
    // Lengths of a dash and of the gap after it, scaled with s like the rest.
    const double dash[] = {s * 0.12, s * 0.08};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    // The dash pattern belongs to the context, so without this reset later strokes would be dashed
    // too.
    cairo_set_dash(cr, nullptr, 0, 0);
    // Marks the goal at the point where the route curve ends.
    circlePath(cr, cx + s * 0.55, cy - s * 0.3, s * 0.12);
    setColour(cr, hex(0xe84a3a));
    cairo_fill(cr);
}

// Draws the camera body, the lens and a white play mark.
void videoGlyph(cairo_t* cr, double cx, double cy, double s, const Rgba& colour)
{
    roundedRect(cr, cx - s * 0.95, cy - s * 0.6, s * 1.4, s * 1.2, s * 0.22);
    fillAndOutline(cr, colour, darker(colour, 0.6), s * 0.08);
    // The lens begins at 0.45 s, exactly the body's right edge (-0.95 s + 1.4 s), and widens
    // outward.
    cairo_move_to(cr, cx + s * 0.45, cy - s * 0.15);
    cairo_line_to(cr, cx + s * 0.95, cy - s * 0.5);
    cairo_line_to(cr, cx + s * 0.95, cy + s * 0.5);
    cairo_line_to(cr, cx + s * 0.45, cy + s * 0.15);
    cairo_close_path(cr);
    fillAndOutline(cr, colour, darker(colour, 0.6), s * 0.08);
    // The play mark is placed on the body rather than on the glyph's centre: it spans -0.45 s to
    // 0.05 s, around the body's middle at -0.25 s.
    cairo_move_to(cr, cx - s * 0.45, cy - s * 0.3);
    cairo_line_to(cr, cx + s * 0.05, cy);
    cairo_line_to(cr, cx - s * 0.45, cy + s * 0.3);
    cairo_close_path(cr);
    setColour(cr, hex(0xffffff));
    cairo_fill(cr);
}

void clockGlyph(cairo_t* cr, double cx, double cy, double s)
{
    circlePath(cr, cx, cy, s * 0.9);
    fillAndOutline(cr, hex(0xffffff), hex(0x3a6ab0), s * 0.14);
    // Both hands start again from the centre as separate lines, the long one straight up and the
    // short one to the right and slightly down; the round caps blend where they meet.
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - s * 0.6);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + s * 0.4, cy + s * 0.15);
    setColour(cr, hex(0x2a2a38));
    cairo_set_line_width(cr, s * 0.12);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Paints the box, the lid, the ribbon and then the bow, each over the one before.
void giftGlyph(cairo_t* cr, double cx, double cy, double s)
{
    roundedRect(cr, cx - s * 0.8, cy - s * 0.2, s * 1.6, s * 1.05, s * 0.1);
    fillAndOutline(cr, hex(0xe84a6a), hex(0x7a1a30), s * 0.07);
    // The lid is 0.1 s wider than the box on each side and overlaps its top, from 0.2 s to 0.12 s
    // above the centre.
    roundedRect(cr, cx - s * 0.9, cy - s * 0.5, s * 1.8, s * 0.38, s * 0.1);
    fillAndOutline(cr, hex(0xff6a8a), hex(0x7a1a30), s * 0.07);
    // The ribbon runs from the lid's top to the bottom of the box, -0.5 s + 1.35 s = 0.85 s, so it
    // crosses both.
    cairo_rectangle(cr, cx - s * 0.15, cy - s * 0.5, s * 0.3, s * 1.35);
    setColour(cr, hex(0xffd040));
    cairo_fill(cr);
    for (int side = -1; side <= 1; side += 2) {
        ellipsePath(cr, cx + side * s * 0.3, cy - s * 0.68, s * 0.3, s * 0.18);
        fillAndOutline(cr, hex(0xffd040), hex(0x8a6a10), s * 0.06);
    }
}

// A single closed outline. The two inner steps lie at 0.15 s below and 0.2 s above the centre, and
// that overlap in height gives the bolt its thick middle.
void boltGlyph(cairo_t* cr, double cx, double cy, double s, const Rgba& colour)
{
    cairo_move_to(cr, cx + s * 0.2, cy - s);
    cairo_line_to(cr, cx - s * 0.55, cy + s * 0.15);
    cairo_line_to(cr, cx - s * 0.05, cy + s * 0.15);
    cairo_line_to(cr, cx - s * 0.25, cy + s);
    cairo_line_to(cr, cx + s * 0.55, cy - s * 0.2);
    cairo_line_to(cr, cx + s * 0.05, cy - s * 0.2);
    cairo_close_path(cr);
    fillAndOutline(cr, colour, darker(colour, 0.6), s * 0.08);
}

// Two note heads joined by one open line that goes up the left stem, across the beam and down the
// right stem.
void musicGlyph(cairo_t* cr, double cx, double cy, double s, const Rgba& colour)
{
    ellipsePath(cr, cx - s * 0.45, cy + s * 0.6, s * 0.3, s * 0.22);
    ellipsePath(cr, cx + s * 0.45, cy + s * 0.45, s * 0.3, s * 0.22);
    setColour(cr, colour);
    cairo_fill(cr);
    // Each stem stands 0.25 s right of its head's centre and ends at the same height as that
    // centre, so the head hides its end.
    cairo_move_to(cr, cx - s * 0.2, cy + s * 0.6);
    cairo_line_to(cr, cx - s * 0.2, cy - s * 0.6);
    cairo_line_to(cr, cx + s * 0.7, cy - s * 0.8);
    cairo_line_to(cr, cx + s * 0.7, cy + s * 0.45);
    // The colour set for the heads is still the source, so the stems match without setting it
    // again.
    cairo_set_line_width(cr, s * 0.14);
    cairo_stroke(cr);
}

// Fills the speaker shape, then strokes two sound waves in the same colour.
void speakerGlyph(cairo_t* cr, double cx, double cy, double s, const Rgba& colour)
{
    cairo_move_to(cr, cx - s * 0.8, cy - s * 0.3);
    cairo_line_to(cr, cx - s * 0.4, cy - s * 0.3);
    cairo_line_to(cr, cx + s * 0.1, cy - s * 0.75);
    cairo_line_to(cr, cx + s * 0.1, cy + s * 0.75);
    cairo_line_to(cr, cx - s * 0.4, cy + s * 0.3);
    cairo_line_to(cr, cx - s * 0.8, cy + s * 0.3);
    cairo_close_path(cr);
    setColour(cr, colour);
    cairo_fill(cr);
    for (int i = 1; i <= 2; ++i) {
        // Without a new subpath, cairo would join the end of one wave to the start of the next
        // with a line.
        cairo_new_sub_path(cr);
        // Both arcs are centred on the middle of the speaker's mouth, with radii 0.35 s and 0.7 s,
        // and open about 46 degrees up and down.
        cairo_arc(cr, cx + s * 0.1, cy, s * 0.35 * i, -0.8, 0.8);
    }
    cairo_set_line_width(cr, s * 0.12);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Both branches fill the star, keep its path and leave the outline colour set, so that the shared
// stroke at the end can finish either version.
void starGlyph(cairo_t* cr, double cx, double cy, double s, bool lit)
{
    starPath(cr, cx, cy + s * 0.06, s, s * 0.45, 5, 0);
    if (lit) {
        usePattern(cr, radial(cx, cy, 0, s, {{0, hex(0xfff6b0)}, {0.6, hex(0xffd030)}, {1, hex(0xf0a010)}},
                              cx - s * 0.2, cy - s * 0.3));
        cairo_fill_preserve(cr);
        setColour(cr, hex(0x9a5a08));
    } else {
        // The unlit star is slightly transparent, so a little of the background shows through.
        setColour(cr, hex(0x3a3448, 0.85));
        cairo_fill_preserve(cr);
        setColour(cr, hex(0x1a1624));
    }
    cairo_set_line_width(cr, s * 0.1);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// A round backing of three layers: a white disc, a shaded disc at 0.9 r and a dark rim. Unlike the
// glyphs, its size is given as a radius in r.
void badge(cairo_t* cr, double cx, double cy, double r, const Rgba& colour)
{
    circlePath(cr, cx, cy, r);
    setColour(cr, hex(0xffffff));
    cairo_fill(cr);
    circlePath(cr, cx, cy, r * 0.9);
    usePattern(cr, radial(cx, cy, 0, r * 0.9,
                          {{0, lighter(colour, 0.35)}, {0.8, colour}, {1, darker(colour, 0.35)}},
                          cx - r * 0.3, cy - r * 0.35));
    cairo_fill(cr);
    // The rim is 3 units wide at any size, and the inset of 1.5 puts its outer edge exactly on r.
    // For r = 50 it covers 47 to 50 and the white ring shows from 45 to 47; at r = 30 or less no
    // white is left.
    circlePath(cr, cx, cy, r - 1.5);
    setColour(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

} // namespace artgen
