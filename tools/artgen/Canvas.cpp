/*
 * Wraps cairo for the picture generator: colour arithmetic, a canvas that owns its surface and
 * context, gradient helpers, path builders, shaded shapes, text and a repeatable random source. A
 * drawing usually goes in three steps: a path function adds an outline, setColour or usePattern
 * chooses the source, and a fill or stroke paints it and clears the path. The path builders add to
 * the current path and paint nothing themselves. The gradient functions hand the caller a
 * reference that usePattern takes over and releases. Source, line width and joins stay set on the
 * context unless a function saves and restores it.
 */
#include "tools/artgen/Canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace artgen {

// Takes eight bits per channel and ignores bits above the lowest 24, so 0xff8000 becomes 1, about
// 0.502 and 0.
Rgba hex(std::uint32_t rgb, double alpha)
{
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

Rgba hsv(double hueDegrees, double saturation, double value, double alpha)
{
    double h = std::fmod(hueDegrees, 360.0);
    // fmod keeps the sign of its input, so -30 stays -30 here and has to be lifted to 330 before
    // the sector tests.
    if (h < 0)
        h += 360.0;
    // c is the strongest channel above the floor m, and x the middle one, which rises and falls
    // across each pair of 60 degree sectors. Hue 90 at full saturation and value gives c = 1 and x
    // = 0.5, hence (0.5, 1, 0).
    const double c = value * saturation;
    const double x = c * (1 - std::fabs(std::fmod(h / 60.0, 2.0) - 1));
    const double m = value - c;
    double r = 0, g = 0, b = 0;
    if (h < 60) {
        r = c;
        g = x;
    } else if (h < 120) {
        r = x;
        g = c;
    } else if (h < 180) {
        g = c;
        b = x;
    } else if (h < 240) {
        g = x;
        b = c;
    } else if (h < 300) {
        r = x;
        b = c;
    } else {
        r = c;
        b = x;
    }
    return {r + m, g + m, b + m, alpha};
}

Rgba mix(const Rgba& from, const Rgba& to, double t)
{
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

Rgba lighter(const Rgba& c, double t)
{
    // The white target borrows the alpha of c, so only the colour moves and the transparency
    // stays. darker does the same with black.
    return mix(c, {1, 1, 1, c.a}, t);
}
Rgba darker(const Rgba& c, double t)
{
    return mix(c, {0, 0, 0, c.a}, t);
}
Rgba withAlpha(const Rgba& c, double alpha)
{
    return {c.r, c.g, c.b, alpha};
}

// The context is built from m_surface, which works because the class declares the surface first
// and members are initialised in that order. A new image surface starts fully transparent.
Canvas::Canvas(int width, int height)
    : m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      m_cr(cairo_create(m_surface)), m_width(width), m_height(height)
{
    cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas()
{
    release();
}

// Leaves the source with null handles, which release() skips, so the surface is freed once. The
// source keeps its width and height but can no longer be drawn on.
Canvas::Canvas(Canvas&& other) noexcept
    : m_surface(std::exchange(other.m_surface, nullptr)), m_cr(std::exchange(other.m_cr, nullptr)),
      m_width(other.m_width), m_height(other.m_height)
{
}

Canvas& Canvas::operator=(Canvas&& other) noexcept
{
    // Without this test a self-assignment would free the very surface it is about to take over.
    if (this != &other) {
        release();
        m_surface = std::exchange(other.m_surface, nullptr);
        m_cr = std::exchange(other.m_cr, nullptr);
        m_width = other.m_width;
        m_height = other.m_height;
    }
    return *this;
}

void Canvas::release()
{
    if (m_cr)
        cairo_destroy(m_cr);
    if (m_surface)
        cairo_surface_destroy(m_surface);
    // Nulling the handles lets the move assignment and the destructor both call this without
    // freeing twice.
    m_cr = nullptr;
    m_surface = nullptr;
}

void Canvas::drawInto(cairo_t* target, double x, double y, double scale) const
{
    // Completes pending drawing before the surface is read as a source.
    cairo_surface_flush(m_surface);
    cairo_save(target);
    cairo_translate(target, x, y);
    cairo_scale(target, scale, scale);
    // The filter below belongs to the pattern made by this call, so it has to be set afterwards.
    // The rectangle is given in unscaled picture pixels because the scale is already in force.
    cairo_set_source_surface(target, m_surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(target), CAIRO_FILTER_GOOD);
    cairo_rectangle(target, 0, 0, m_width, m_height);
    cairo_fill(target);
    cairo_restore(target);
}

void setColour(cairo_t* cr, const Rgba& c)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

namespace {
void addStops(cairo_pattern_t* pattern, const std::vector<Stop>& stops)
{
    for (const Stop& s : stops) {
        cairo_pattern_add_color_stop_rgba(pattern, s.offset, s.colour.r, s.colour.g, s.colour.b, s.colour.a);
    }
}
} // namespace

// The inner circle of radius r0 sits at (fx, fy) and the outer one at (cx, cy), which puts the
// bright spot off centre. The caller owns the result and normally passes it straight to
// usePattern.
cairo_pattern_t* radial(double cx, double cy, double r0, double r1, const std::vector<Stop>& stops, double fx,
                        double fy)
{
    cairo_pattern_t* p = cairo_pattern_create_radial(fx, fy, r0, cx, cy, r1);
    addStops(p, stops);
    return p;
}

cairo_pattern_t* radial(double cx, double cy, double r, const std::vector<Stop>& stops)
{
    return radial(cx, cy, 0, r, stops, cx, cy);
}

cairo_pattern_t* linear(double x0, double y0, double x1, double y1, const std::vector<Stop>& stops)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    addStops(p, stops);
    return p;
}

// The context takes its own reference, so the pattern lives as long as it is the source, and the
// caller must not use it again. Its coordinates follow the transform in force at this call, not at
// the later fill.
void usePattern(cairo_t* cr, cairo_pattern_t* pattern)
{
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius)
{
    // Limits the corners to half the shorter side, so the arcs never overlap: 40 by 20 with radius
    // 15 uses 10. Cairo joins the four arcs with the straight sides by itself.
    const double r = std::min({radius, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotationRadians)
{
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Subtracting a quarter turn puts the first outer point at the top. Outer and inner points
        // alternate, so five points give ten corners 36 degrees apart.
        const double a = rotationRadians - kPi / 2 + i * kPi / points;
        const double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// Without rotation the first corner points up, so a square appears as a diamond.
void regularPolygon(cairo_t* cr, double cx, double cy, double radius, int sides, double rotationRadians)
{
    cairo_new_sub_path(cr);
    for (int i = 0; i < sides; ++i) {
        const double a = rotationRadians - kPi / 2 + i * 2 * kPi / sides;
        cairo_line_to(cr, cx + radius * std::cos(a), cy + radius * std::sin(a));
    }
    cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    // A zero scale cannot be inverted and would put the context into an error state, so flat or
    // negative ellipses add nothing to the path.
    if (rx <= 0 || ry <= 0)
        return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    // Restoring before any stroke keeps the line width from being stretched with the circle; the
    // path itself is kept.
    cairo_restore(cr);
}

void circlePath(cairo_t* cr, double cx, double cy, double r)
{
    // Without a new sub-path, cairo would draw a line from the current point to the start of the
    // arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
}

void glow(cairo_t* cr, double cx, double cy, double r, const Rgba& c)
{
    // The light falls quickly at first: a centre alpha of 0.8 is down to 0.44 at 35 percent of the
    // radius, then fades slowly to zero.
    usePattern(cr, radial(cx, cy, r, {{0, c}, {0.35, withAlpha(c, c.a * 0.55)}, {1, withAlpha(c, 0)}}));
    circlePath(cr, cx, cy, r);
    cairo_fill(cr);
}

void glossySphere(cairo_t* cr, double cx, double cy, double r, const Rgba& base)
{
    sphereBody(cr, cx, cy, r, base);
    sphereFinish(cr, cx, cy, r, base);
}

void sphereBody(cairo_t* cr, double cx, double cy, double r, const Rgba& base)
{
    // The bright spot lies about 0.46 r towards the upper left, inside the outer circle, so the
    // gradient covers the whole ball.
    usePattern(cr, radial(cx, cy, 0, r, {{0, lighter(base, 0.3)}, {0.6, base}, {1, darker(base, 0.3)}},
                          cx - r * 0.3, cy - r * 0.35));
    circlePath(cr, cx, cy, r);
    cairo_fill(cr);
}

void sphereFinish(cairo_t* cr, double cx, double cy, double r, const Rgba& base)
{
    // Clear up to 78 percent of the radius, then darkening towards the edge. Being translucent, it
    // shades whatever was painted on the body beforehand.
    usePattern(cr, radial(cx, cy, r, {{0, {0, 0, 0, 0}}, {0.78, {0, 0, 0, 0}}, {1, {0, 0, 0, 0.35}}}));
    circlePath(cr, cx, cy, r);
    cairo_fill(cr);
    // Light bouncing back from below keeps the lower half from going flat.
    usePattern(cr, radial(cx, cy + r * 0.8, r * 0.6,
                          {{0, withAlpha(lighter(base, 0.6), 0.4)}, {1, withAlpha(base, 0)}}));
    circlePath(cr, cx, cy, r);
    cairo_fill(cr);
    sphereHighlight(cr, cx, cy, r, 0.9);
    // At 0.99 r with a width of 0.02 r the outline ends exactly at r. Below r = 50 the 1 px
    // minimum takes over and it goes slightly past: for r = 30, to 30.2.
    circlePath(cr, cx, cy, r - r * 0.01);
    setColour(cr, darker(base, 0.6));
    cairo_set_line_width(cr, std::max(1.0, r * 0.02));
    cairo_stroke(cr);
}

void sphereHighlight(cairo_t* cr, double cx, double cy, double r, double strength)
{
    cairo_save(cr);
    cairo_translate(cr, cx - r * 0.32, cy - r * 0.45);
    cairo_rotate(cr, -0.6);
    // Turns the unit circle into a tilted ellipse of 0.5 r by 0.3 r. The gradient is set under the
    // same transform and so stretches with it.
    cairo_scale(cr, r * 0.5, r * 0.3);
    usePattern(
        cr, radial(0, 0, 1,
                   {{0, {1, 1, 1, 0.85 * strength}}, {0.6, {1, 1, 1, 0.35 * strength}}, {1, {1, 1, 1, 0}}}));
    circlePath(cr, 0, 0, 1);
    cairo_fill(cr);
    cairo_restore(cr);
    // A second, small glint at the upper right, drawn after the restore in ordinary coordinates
    // and scaled by the same strength.
    usePattern(cr, radial(cx + r * 0.45, cy - r * 0.55, r * 0.09,
                          {{0, {1, 1, 1, 0.8 * strength}}, {1, {1, 1, 1, 0}}}));
    circlePath(cr, cx + r * 0.45, cy - r * 0.55, r * 0.09);
    cairo_fill(cr);
}

void glossyPanel(cairo_t* cr, double x, double y, double w, double h, double radius, const Rgba& base,
                 double outline)
{
    const Rgba line = darker(base, 0.55);
    // Moved in by half the outline, so the stroke stays within the given x, y, w and h.
    roundedRect(cr, x + outline / 2, y + outline / 2, w - outline, h - outline, radius);
    usePattern(cr, linear(0, y, 0, y + h, {{0, lighter(base, 0.3)}, {0.5, base}, {1, darker(base, 0.2)}}));
    cairo_fill_preserve(cr);
    setColour(cr, line);
    cairo_set_line_width(cr, outline);
    cairo_stroke(cr);
    // Keeps the shine clear of the outline: an outline of 5 gives 10 px. The shine covers the
    // upper 45 percent of what remains, with corners of at least 2 px.
    const double inset = outline * 1.2 + 4;
    roundedRect(cr, x + inset, y + inset, w - 2 * inset, (h - 2 * inset) * 0.45,
                std::max(2.0, radius - inset));
    usePattern(cr, linear(0, y + inset, 0, y + h * 0.5, {{0, {1, 1, 1, 0.45}}, {1, {1, 1, 1, 0.05}}}));
    cairo_fill(cr);
}

void outlinedStroke(cairo_t* cr, const Rgba& colour, double outer, double inner)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColour(cr, darker(colour, 0.55));
    cairo_set_line_width(cr, outer);
    // Preserving the path lets the narrower stroke run along the same line. Widths of 14 and 8
    // leave a dark border of 3 px on each side.
    cairo_stroke_preserve(cr);
    setColour(cr, colour);
    cairo_set_line_width(cr, inner);
    cairo_stroke(cr);
}

void fillAndOutline(cairo_t* cr, const Rgba& fill, const Rgba& line, double width)
{
    setColour(cr, fill);
    cairo_fill_preserve(cr);
    setColour(cr, line);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The line is centred on the path, so half of its width covers the fill and half lies outside:
    // a width of 6 adds 3 px all round. The path is used up afterwards.
    cairo_stroke(cr);
}

void centredText(cairo_t* cr, const std::string& text, double cx, double cy, double size, const Rgba& fill,
                 const Rgba& outline, double outlineWidth, bool bold)
{
    cairo_save(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // Centres the visible ink rather than the advance width or baseline. Ink 40 wide with a
    // bearing of 2, centred on 100, starts at 78 and covers 80 to 120.
    const double x = cx - ext.width / 2 - ext.x_bearing;
    const double y = cy - ext.height / 2 - ext.y_bearing;
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    if (outlineWidth > 0) {
        setColour(cr, outline);
        cairo_set_line_width(cr, outlineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // The fill comes second and hides the inner half of the outline, so the letters keep their
        // full weight.
        cairo_stroke_preserve(cr);
    }
    setColour(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Moves the state on by a fixed step and scrambles a copy of it. Overflow wraps, as unsigned
// arithmetic does, and the same seed repeats the same sequence.
std::uint64_t Random::next()
{
    // SplitMix64: tiny, fast and the same sequence on every machine.
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Random::range(double lo, double hi)
{
    // Drops 11 bits to keep 53, as many as a double holds exactly, and divides by 2 to the power
    // 53 for a fraction from 0 to just below 1. Each call uses up one value of next().
    return lo + (hi - lo) * static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

} // namespace artgen
