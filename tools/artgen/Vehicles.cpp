// The player's vehicles and their bullets, one of each per vehicle id. A vehicle picture is
// 300 x 300 (its body box is 300 wide at shape level 0) and points its guns up, where the
// bullets leave it; a bullet's body is its picture, so bullets stay slim (lanes are 20 px apart).

#include "tools/artgen/Art.h"

#include <cmath>
#include <string>

namespace artgen {

namespace {

// The drawing functions below place shapes by plain numbers on a 300-unit square centred on x =
// 150, so changing this value resizes the canvas without scaling the drawing.
constexpr int kVehicleSide = 300;

// Chooses the outline path in hull(); shading, stripe and shine line are shared by the three
// shapes.
enum class Hull { Box, Wedge, Saucer };

struct VehicleLook
{
    Rgba body;
    Rgba accent;
    // Spaces the guns in barrels(), and from two upwards also adds a middle wheel in
    // undercarriage() when there are no treads.
    int barrels;
    Hull hull;
    bool treads;
    bool fins;
};

// The row number is the vehicle id and so the number in the file name: moving a row changes which
// picture gets which look. A missing row would still compile and leave a zero-filled entry with no
// barrels, so the row count must match kVehicleCount.
const VehicleLook kVehicles[kVehicleCount] = {
    {hex(0x3a9ae8), hex(0xffd24a), 1, Hull::Box, true, false},
    {hex(0xe84a3a), hex(0xffffff), 2, Hull::Wedge, false, true},
    {hex(0x4ac25a), hex(0xffe070), 1, Hull::Saucer, false, false},
    {hex(0xf2a020), hex(0x3a3a48), 3, Hull::Box, true, false},
    {hex(0x9a5ae0), hex(0x6af0ff), 2, Hull::Saucer, false, true},
    {hex(0x2ac0b8), hex(0xff6a8a), 1, Hull::Wedge, true, true},
    {hex(0xf06ab0), hex(0xfff0a0), 2, Hull::Box, false, false},
    {hex(0x5a6a80), hex(0xff8a2a), 3, Hull::Wedge, true, false},
    {hex(0xf4d23a), hex(0xd0402a), 2, Hull::Saucer, true, true},
    {hex(0x20243a), hex(0x4affd0), 3, Hull::Box, false, true},
};

void wheel(cairo_t* cr, double x, double y, double r)
{
    circlePath(cr, x, y, r);
    fillAndOutline(cr, hex(0x2a2a30), hex(0x101014), 4);
    circlePath(cr, x, y, r * 0.5);
    fillAndOutline(cr, hex(0xc8ccd4), hex(0x5a5e66), 3);
}

void undercarriage(cairo_t* cr, const VehicleLook& v)
{
    if (v.treads) {
        // The corner radius of 33 is half the height of 66, which turns the ends of the belt into
        // half circles.
        roundedRect(cr, 18, 222, 264, 66, 33);
        fillAndOutline(cr, hex(0x34343c), hex(0x101014), 5);
        // Road wheels sit at x = 52, 101, 150, 199 and 248, evenly about the centre line.
        for (int i = 0; i < 5; ++i) {
            circlePath(cr, 52 + i * 49, 255, 20);
            fillAndOutline(cr, hex(0x8a8e98), hex(0x2a2a30), 3);
        }
        // Track links along the top edge: the first starts at x = 30 and the last at 30 + 12 *
        // 19.5 = 264, ending at 272, inside the belt's right end at 282.
        for (int i = 0; i < 13; ++i) {
            cairo_rectangle(cr, 30 + i * 19.5, 224, 8, 6);
            setColour(cr, hex(0x5a5a66));
            cairo_fill(cr);
        }
    } else {
        wheel(cr, 62, 255, 36);
        wheel(cr, 238, 255, 36);
        // The middle wheel is smaller, so its centre is lower: it reaches down to 262 + 28 = 290,
        // nearly level with the outer wheels at 255 + 36 = 291.
        if (v.barrels >= 2)
            wheel(cr, 150, 262, 28);
    }
}

void hull(cairo_t* cr, const VehicleLook& v)
{
    switch (v.hull) {
    case Hull::Box:
        roundedRect(cr, 12, 150, 276, 92, 26);
        break;
    case Hull::Wedge:
        cairo_move_to(cr, 8, 238);
        cairo_line_to(cr, 38, 156);
        cairo_line_to(cr, 262, 156);
        cairo_line_to(cr, 292, 238);
        cairo_close_path(cr);
        break;
    case Hull::Saucer:
        ellipsePath(cr, 150, 200, 142, 50);
        break;
    }
    usePattern(
        cr, linear(0, 150, 0, 245, {{0, lighter(v.body, 0.35)}, {0.5, v.body}, {1, darker(v.body, 0.35)}}));
    // Filling with preserve keeps the outline path for the stroke below; a plain cairo_fill would
    // clear it and no edge would be drawn.
    cairo_fill_preserve(cr);
    setColour(cr, darker(v.body, 0.6));
    cairo_set_line_width(cr, 6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // A stripe and a shine line give every hull the same toy-like finish.
    cairo_rectangle(cr, 40, 205, 220, 14);
    // Nothing clips the stripe, so its span of x 40 to 260 has to lie within every hull outline. A
    // narrower hull shape would let it stick out.
    setColour(cr, withAlpha(v.accent, 0.9));
    cairo_fill(cr);
    // The saucer is the tight case for this line: at y = 170 its half width is 142 * 0.8, about
    // 114, so it spans roughly x 36 to 264 and still holds the line and its round caps.
    cairo_move_to(cr, 48, 170);
    cairo_line_to(cr, 252, 170);
    setColour(cr, {1, 1, 1, 0.45});
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void fins(cairo_t* cr, const VehicleLook& v)
{
    // Runs for side -1 and then 1, mirroring one triangle about x = 150. The left fin, for
    // example, has its base at x = 54 and its tip at x = 10.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 150 + side * 96, 160);
        cairo_line_to(cr, 150 + side * 140, 96);
        cairo_line_to(cr, 150 + side * 136, 168);
        cairo_close_path(cr);
        fillAndOutline(cr, v.accent, darker(v.accent, 0.55), 5);
    }
}

void barrels(cairo_t* cr, const VehicleLook& v)
{
    const double spacing = 44;
    for (int i = 0; i < v.barrels; ++i) {
        // Centres the row on x = 150 for any count: two barrels stand at 128 and 172, three at
        // 106, 150 and 194.
        const double x = 150 + (i - (v.barrels - 1) / 2.0) * spacing;
        // With an odd count the middle barrel reaches higher, to y = 8 instead of 30. An even
        // count has no middle, so the remainder test gives each barrel 30.
        const double top = i == (v.barrels - 1) / 2 && v.barrels % 2 ? 8 : 30;
        // Start and height cancel out, so each tube ends at y = (top + 18) + (120 - top) = 138
        // whatever its top. That end lies within the turret dome, which is painted later and hides
        // it.
        roundedRect(cr, x - 14, top + 18, 28, 120 - top, 6);
        usePattern(
            cr, linear(x - 14, 0, x + 14, 0, {{0, hex(0x6a707c)}, {0.4, hex(0xe4e8f0)}, {1, hex(0x50545e)}}));
        cairo_fill_preserve(cr);
        setColour(cr, hex(0x24262c));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        // The muzzle band goes on after the tube, overlapping its top 8 units and standing out 5
        // units on each side.
        roundedRect(cr, x - 19, top, 38, 26, 6);
        fillAndOutline(cr, v.accent, darker(v.accent, 0.6), 4);
    }
}

void turret(cairo_t* cr, const VehicleLook& v)
{
    // Starts the arc on its own; a leftover current point would otherwise be joined to it by a
    // straight line.
    cairo_new_sub_path(cr);
    // Cairo's y axis points down, so the angles from pi to 2 pi run over the top: the dome goes
    // from (80, 160) up to y = 90 and down to (220, 160).
    cairo_arc(cr, 150, 160, 70, kPi, 2 * kPi);
    cairo_close_path(cr);
    usePattern(cr,
               radial(150, 160, 0, 70, {{0, lighter(v.body, 0.45)}, {1, darker(v.body, 0.15)}}, 130, 120));
    cairo_fill_preserve(cr);
    setColour(cr, darker(v.body, 0.6));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // Cockpit window.
    ellipsePath(cr, 150, 134, 34, 20);
    usePattern(cr, linear(0, 114, 0, 154, {{0, hex(0xe8fbff)}, {1, hex(0x4aa8e0)}}));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0x1a3a5a));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// Paints from back to front, each call covering parts of the ones before it: the hull hides the
// fin roots and the tops of the wheels, and the turret hides the barrel ends. The id indexes
// kVehicles unchecked, so it must be from 0 to kVehicleCount - 1.
Canvas vehicle(int id)
{
    const VehicleLook& v = kVehicles[id];
    Canvas c(kVehicleSide, kVehicleSide);
    cairo_t* cr = c.cr();
    // Ground shadow, painted first so that the vehicle stands on it; it spans y 278 to 298, just
    // inside the canvas.
    ellipsePath(cr, 150, 288, 140, 10);
    setColour(cr, {0, 0, 0, 0.3});
    cairo_fill(cr);
    if (v.fins)
        fins(cr, v);
    barrels(cr, v);
    undercarriage(cr, v);
    hull(cr, v);
    turret(cr, v);
    return c;
}

Canvas bullet(int id)
{
    // Size and shape use different remainders of the id, so ids that share a shape still differ.
    // Ids 2 and 7 are both drops, but id 2 is 40 x 72 and id 7 is 34 x 78. These sizes are also
    // the bullet's body.
    const int w = 28 + (id % 3) * 6, h = 60 + (id % 4) * 6;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const double cx = w / 2.0;
    const Rgba colours[kVehicleCount] = {hex(0xffd24a), hex(0xff5a3a), hex(0x7aff6a), hex(0x4ac8ff),
                                         hex(0xff9a2a), hex(0xc07aff), hex(0x9af0ff), hex(0xff7ac0),
                                         hex(0xfff0b0), hex(0x4affd0)};
    const Rgba colour = colours[id];
    switch (id % 5) {
    case 0: // a glowing capsule
        roundedRect(cr, 3, 3, w - 6, h - 6, (w - 6) / 2.0);
        usePattern(cr,
                   linear(0, 0, w, 0,
                          {{0, darker(colour, 0.3)}, {0.5, lighter(colour, 0.7)}, {1, darker(colour, 0.3)}}));
        cairo_fill(cr);
        break;
    case 1: // a rocket with fins
        cairo_move_to(cr, cx, 2);
        // The path goes down the right side and comes back up the left with mirrored x values (w -
        // 8 against 8), so an edit to one side needs the same edit on the other.
        cairo_curve_to(cr, w - 4, h * 0.25, w - 6, h * 0.6, w - 8, h * 0.75);
        cairo_line_to(cr, w - 2, h - 4);
        cairo_line_to(cr, 2, h - 4);
        cairo_line_to(cr, 8, h * 0.75);
        cairo_curve_to(cr, 6, h * 0.6, 4, h * 0.25, cx, 2);
        cairo_close_path(cr);
        fillAndOutline(cr, colour, darker(colour, 0.6), 3);
        circlePath(cr, cx, h * 0.38, w * 0.17);
        setColour(cr, hex(0xffffff, 0.85));
        cairo_fill(cr);
        break;
    case 2: // a plasma drop
        cairo_move_to(cr, cx, 2);
        cairo_curve_to(cr, w, h * 0.55, w - 2, h - 2, cx, h - 2);
        cairo_curve_to(cr, 2, h - 2, 0, h * 0.55, cx, 2);
        cairo_close_path(cr);
        usePattern(cr, radial(cx, h * 0.7, 0, w * 0.7,
                              {{0, hex(0xffffff)}, {0.4, lighter(colour, 0.3)}, {1, darker(colour, 0.2)}}, cx,
                              h * 0.7));
        cairo_fill(cr);
        break;
    case 3: // a laser bolt
        // Two nested bars: a translucent one 0.6 of the width, then a white core of 0.28. For id
        // 3, 28 wide, that is 16.8 and about 7.8 pixels.
        roundedRect(cr, cx - w * 0.3, 2, w * 0.6, h - 4, w * 0.3);
        setColour(cr, withAlpha(colour, 0.6));
        cairo_fill(cr);
        roundedRect(cr, cx - w * 0.14, 6, w * 0.28, h - 12, w * 0.14);
        setColour(cr, hex(0xffffff));
        cairo_fill(cr);
        break;
    default: // a spinning star with a tail
        // The tail comes before the star so that the star covers its wide end; the gradient fades
        // it to nothing at the lower edge.
        cairo_move_to(cr, cx - w * 0.2, w * 0.5);
        cairo_line_to(cr, cx, h - 2);
        cairo_line_to(cr, cx + w * 0.2, w * 0.5);
        cairo_close_path(cr);
        usePattern(cr, linear(0, w * 0.5, 0, h, {{0, withAlpha(colour, 0.9)}, {1, withAlpha(colour, 0)}}));
        cairo_fill(cr);
        starPath(cr, cx, w * 0.5, w * 0.48, w * 0.22, 5, 0);
        fillAndOutline(cr, lighter(colour, 0.4), darker(colour, 0.5), 2);
        break;
    }
    return c;
}

} // namespace

void drawVehicles(Output& out)
{
    for (int id = 0; id < kVehicleCount; ++id) {
        out.picture("ui/ball/plane" + std::to_string(id) + ".png", vehicle(id));
        out.picture("ui/ball/bullet" + std::to_string(id) + ".png", bullet(id));
    }
}

} // namespace artgen
