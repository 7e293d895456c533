#pragma once
// Drawing surface and the small vocabulary of shapes that every picture of the game is made from.

#include <cairo.h>
#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

/// A colour with components in 0..1, straight (not premultiplied) alpha.
struct Rgba
{
    double r = 0, g = 0, b = 0, a = 1;
};
static_assert(sizeof(Rgba) == 4 * sizeof(double), "Rgba stays a plain value type");

/// 0xRRGGBB with an alpha in 0..1.
Rgba hex(std::uint32_t rgb, double alpha = 1.0);
/// Hue in degrees (wrapped), saturation and value in 0..1.
Rgba hsv(double hueDegrees, double saturation, double value, double alpha = 1.0);
Rgba mix(const Rgba& from, const Rgba& to, double t);
Rgba lighter(const Rgba& c, double t);
Rgba darker(const Rgba& c, double t);
Rgba withAlpha(const Rgba& c, double alpha);

/// An ARGB32 picture with its drawing context. Move-only; the surface is freed with it.
class Canvas
{
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return m_cr; }
    cairo_surface_t* surface() const { return m_surface; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    /// Paints this picture into target with its top-left at (x, y), scaled (thumbnails, sheet packing).
    void drawInto(cairo_t* target, double x, double y, double scale) const;

  private:
    void release();

    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cr = nullptr;
    int m_width = 0;
    int m_height = 0;
};

/// One colour stop of a gradient: offset in 0..1.
struct Stop
{
    double offset;
    Rgba colour;
};

void setColour(cairo_t* cr, const Rgba& c);
cairo_pattern_t* radial(double cx, double cy, double r0, double r1, const std::vector<Stop>& stops, double fx,
                        double fy);
cairo_pattern_t* radial(double cx, double cy, double r, const std::vector<Stop>& stops);
cairo_pattern_t* linear(double x0, double y0, double x1, double y1, const std::vector<Stop>& stops);
/// Sets the pattern as source and drops the caller's reference.
void usePattern(cairo_t* cr, cairo_pattern_t* pattern);

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotationRadians);
void regularPolygon(cairo_t* cr, double cx, double cy, double radius, int sides, double rotationRadians);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void circlePath(cairo_t* cr, double cx, double cy, double r);

/// A soft round light that fades to nothing at radius r.
void glow(cairo_t* cr, double cx, double cy, double r, const Rgba& c);
/// A shiny ball: shaded body, dark rim, bright highlight up-left and a reflected light below.
void glossySphere(cairo_t* cr, double cx, double cy, double r, const Rgba& base);
/// The two halves of glossySphere, for decorations drawn between them (they get the shine too).
void sphereBody(cairo_t* cr, double cx, double cy, double r, const Rgba& base);
void sphereFinish(cairo_t* cr, double cx, double cy, double r, const Rgba& base);
/// The top-left highlight alone, to lay over a sphere after its pattern.
void sphereHighlight(cairo_t* cr, double cx, double cy, double r, double strength);
/// A candy-like glossy panel: vertical gradient, lighter top half and a dark outline.
void glossyPanel(cairo_t* cr, double x, double y, double w, double h, double radius, const Rgba& base,
                 double outline);
/// Strokes the current path in colour over a wider, darker stroke of itself.
void outlinedStroke(cairo_t* cr, const Rgba& colour, double outer, double inner);
/// Fills the current path with c and strokes it with a darker outline of the given width.
void fillAndOutline(cairo_t* cr, const Rgba& fill, const Rgba& line, double width);

/// Centred text in the bundled sans face; optional outline drawn under the fill.
void centredText(cairo_t* cr, const std::string& text, double cx, double cy, double size, const Rgba& fill,
                 const Rgba& outline, double outlineWidth, bool bold = true);

/// Deterministic generator for art jitter (never the game's random numbers).
class Random
{
  public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next();
    /// Uniform in [lo, hi).
    double range(double lo, double hi);

  private:
    std::uint64_t m_state;
};

constexpr double kPi = 3.14159265358979323846;

} // namespace artgen
