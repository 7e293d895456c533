// Map backgrounds and map pictures. The top picture fills the 1536 x 2048 design from the top;
// the bottom picture stands on the window's bottom edge and draws the floor, whose surface lies
// on the floor line 355 units above the bottom. The map-choice cards and thumbnails are cut from
// the finished scene, so they show exactly what a run on that map looks like.

#include "tools/artgen/Art.h"
#include "tools/artgen/Themes.h"

#include <cmath>
#include <string>

namespace artgen {

namespace {

constexpr int kW = 1536, kH = 2048;
constexpr int kFloorH = 520;                           // height of the bottom picture
constexpr double kFloorLine = kFloorH - 355;           // the floor surface, from the bottom picture's top
constexpr double kHorizon = kH - kFloorH + kFloorLine; // the floor line in top-picture rows

// [SECTION] Scenery parts shared by the maps.

void hills(cairo_t* cr, double baseY, double amplitude, double wavelength, const Rgba& colour,
           std::uint64_t seed)
{
    Random rnd(seed);
    const double p1 = rnd.range(0, 2 * kPi), p2 = rnd.range(0, 2 * kPi);
    cairo_move_to(cr, 0, kH);
    for (double x = 0; x <= kW; x += 8) {
        const double y = baseY - amplitude * (0.6 * std::sin(x / wavelength * 2 * kPi + p1) +
                                              0.4 * std::sin(x / wavelength * 5.3 + p2));
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, kW, kH);
    cairo_close_path(cr);
    usePattern(cr, linear(0, baseY - amplitude, 0, baseY + 400,
                          {{0, lighter(colour, 0.12)}, {1, darker(colour, 0.2)}}));
    cairo_fill(cr);
}

void cloud(cairo_t* cr, double x, double y, double s, const Rgba& colour)
{
    const double puffs[5][3] = {
        {0, 0, 1}, {-0.9, 0.25, 0.7}, {0.9, 0.2, 0.75}, {-0.4, -0.45, 0.7}, {0.45, -0.4, 0.8}};
    for (const auto& p : puffs)
        circlePath(cr, x + p[0] * s, y + p[1] * s, p[2] * s);
    setColour(cr, colour);
    cairo_fill(cr);
    ellipsePath(cr, x, y + s * 0.55, s * 1.6, s * 0.25);
    setColour(cr, darker(colour, 0.06));
    cairo_fill(cr);
}

void clouds(cairo_t* cr, std::uint64_t seed, const Rgba& colour)
{
    Random rnd(seed);
    for (int i = 0; i < 5; ++i) {
        cloud(cr, rnd.range(100, kW - 100), rnd.range(520, 1250), rnd.range(50, 90),
              withAlpha(colour, rnd.range(0.6, 0.9)));
    }
}

void starField(cairo_t* cr, std::uint64_t seed, int count)
{
    Random rnd(seed);
    for (int i = 0; i < count; ++i) {
        const double x = rnd.range(0, kW), y = rnd.range(0, kHorizon - 300), s = rnd.range(1.5, 5);
        circlePath(cr, x, y, s);
        setColour(cr, {1, 1, 1, rnd.range(0.4, 1.0)});
        cairo_fill(cr);
        if (s > 4.2) {
            starPath(cr, x, y, s * 4, s * 0.6, 4, 0);
            setColour(cr, {1, 1, 1, 0.6});
            cairo_fill(cr);
        }
    }
}

void sun(cairo_t* cr, double x, double y, double r, const Rgba& colour)
{
    glow(cr, x, y, r * 3, withAlpha(colour, 0.45));
    circlePath(cr, x, y, r);
    usePattern(cr, radial(x, y, r, {{0, lighter(colour, 0.5)}, {1, colour}}));
    cairo_fill(cr);
}

void moon(cairo_t* cr, double x, double y, double r, const Rgba& colour)
{
    glow(cr, x, y, r * 2.6, withAlpha(colour, 0.3));
    circlePath(cr, x, y, r);
    setColour(cr, colour);
    cairo_fill(cr);
    const double craters[3][3] = {{-0.3, -0.2, 0.2}, {0.35, 0.1, 0.14}, {-0.05, 0.45, 0.12}};
    for (const auto& c : craters) {
        circlePath(cr, x + c[0] * r, y + c[1] * r, c[2] * r);
        setColour(cr, darker(colour, 0.12));
        cairo_fill(cr);
    }
}

void tree(cairo_t* cr, double x, double baseY, double h, const Rgba& leaves)
{
    cairo_rectangle(cr, x - h * 0.05, baseY - h * 0.4, h * 0.1, h * 0.4);
    setColour(cr, hex(0x5a3a1a));
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        const double top = baseY - h * (0.35 + 0.22 * i), half = h * (0.34 - 0.07 * i);
        cairo_move_to(cr, x - half, top);
        cairo_line_to(cr, x, top - h * 0.38);
        cairo_line_to(cr, x + half, top);
        cairo_close_path(cr);
        setColour(cr, lighter(leaves, 0.08 * i));
        cairo_fill(cr);
    }
}

void cactus(cairo_t* cr, double x, double baseY, double h, const Rgba& colour)
{
    roundedRect(cr, x - h * 0.09, baseY - h, h * 0.18, h, h * 0.09);
    roundedRect(cr, x - h * 0.36, baseY - h * 0.7, h * 0.14, h * 0.34, h * 0.07);
    roundedRect(cr, x - h * 0.36, baseY - h * 0.44, h * 0.3, h * 0.12, h * 0.06);
    roundedRect(cr, x + h * 0.22, baseY - h * 0.8, h * 0.14, h * 0.36, h * 0.07);
    roundedRect(cr, x + h * 0.06, baseY - h * 0.52, h * 0.3, h * 0.12, h * 0.06);
    setColour(cr, colour);
    cairo_fill(cr);
}

void lollipopTree(cairo_t* cr, double x, double baseY, double h, const Rgba& colour)
{
    cairo_rectangle(cr, x - 7, baseY - h, 14, h);
    setColour(cr, hex(0xfff8f0));
    cairo_fill(cr);
    circlePath(cr, x, baseY - h, h * 0.3);
    setColour(cr, colour);
    cairo_fill(cr);
    cairo_move_to(cr, x, baseY - h);
    for (int i = 0; i <= 40; ++i) {
        const double a = i * 0.32, r = i * h * 0.0072;
        cairo_line_to(cr, x + r * std::cos(a), baseY - h + r * std::sin(a));
    }
    setColour(cr, hex(0xffffff, 0.8));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
}

void skyline(cairo_t* cr, double baseY, const Rgba& colour, const Rgba& window, std::uint64_t seed)
{
    Random rnd(seed);
    for (double x = -20; x < kW; x += rnd.range(90, 160)) {
        const double w = rnd.range(90, 170), h = rnd.range(220, 620);
        cairo_rectangle(cr, x, baseY - h, w, h + 400);
        setColour(cr, colour);
        cairo_fill(cr);
        for (double wy = baseY - h + 24; wy < baseY - 20; wy += 44) {
            for (double wx = x + 16; wx < x + w - 24; wx += 34) {
                if (rnd.range(0, 1) < 0.45)
                    continue;
                cairo_rectangle(cr, wx, wy, 16, 22);
                setColour(cr, withAlpha(window, rnd.range(0.5, 1.0)));
                cairo_fill(cr);
            }
        }
    }
}

void planet(cairo_t* cr, double x, double y, double r, const Rgba& colour, bool ring)
{
    glossySphere(cr, x, y, r, colour);
    if (ring) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, -0.3);
        ellipsePath(cr, 0, 0, r * 1.8, r * 0.35);
        cairo_restore(cr);
        setColour(cr, hex(0xf0e0c0, 0.7));
        cairo_set_line_width(cr, r * 0.12);
        cairo_stroke(cr);
    }
}

void castle(cairo_t* cr, double x, double baseY, const Rgba& colour)
{
    auto tower = [&](double tx, double w, double h) {
        cairo_rectangle(cr, tx - w / 2, baseY - h, w, h + 200);
        for (int i = 0; i < 3; ++i)
            cairo_rectangle(cr, tx - w / 2 + i * w * 0.4, baseY - h - 26, w * 0.2, 28);
        setColour(cr, colour);
        cairo_fill(cr);
        cairo_move_to(cr, tx - w * 0.6, baseY - h - 26);
        cairo_line_to(cr, tx, baseY - h - w * 1.1);
        cairo_line_to(cr, tx + w * 0.6, baseY - h - 26);
        cairo_close_path(cr);
        setColour(cr, darker(colour, 0.25));
        cairo_fill(cr);
        roundedRect(cr, tx - 10, baseY - h * 0.7, 20, 34, 10);
        setColour(cr, hex(0xffd080, 0.9));
        cairo_fill(cr);
    };
    cairo_rectangle(cr, x - 260, baseY - 260, 520, 460);
    setColour(cr, colour);
    cairo_fill(cr);
    tower(x - 260, 110, 420);
    tower(x + 260, 110, 420);
    tower(x, 150, 560);
    roundedRect(cr, x - 60, baseY - 140, 120, 200, 60);
    setColour(cr, darker(colour, 0.4));
    cairo_fill(cr);
}

// [SECTION] The top picture of each map.

void sky(cairo_t* cr, const MapTheme& t)
{
    usePattern(cr, linear(0, 0, 0, kHorizon, {{0, t.skyTop}, {1, t.skyBottom}}));
    cairo_paint(cr);
}

void scenery(cairo_t* cr, int mapId, const MapTheme& t)
{
    const std::uint64_t seed = static_cast<std::uint64_t>(mapId) * 1000 + 1;
    switch (mapId) {
    case 0: // meadow
        sun(cr, 1180, 430, 110, t.accent);
        clouds(cr, seed, hex(0xffffff));
        hills(cr, kHorizon - 260, 90, 900, t.farHills, seed + 1);
        hills(cr, kHorizon - 130, 60, 600, t.nearHills, seed + 2);
        for (int i = 0; i < 4; ++i)
            tree(cr, 180 + i * 390, kHorizon - 110, 260, hex(0x2f8a3a));
        break;
    case 1: // desert
        sun(cr, 360, 460, 130, t.accent);
        hills(cr, kHorizon - 240, 110, 1100, t.farHills, seed + 1);
        hills(cr, kHorizon - 120, 50, 700, t.nearHills, seed + 2);
        cactus(cr, 260, kHorizon - 90, 300, hex(0x4a8a3a));
        cactus(cr, 1220, kHorizon - 110, 240, hex(0x3f7a32));
        break;
    case 2: { // ocean
        sun(cr, 1150, 520, 100, t.accent);
        clouds(cr, seed, hex(0xffffff));
        cairo_rectangle(cr, 0, kHorizon - 420, kW, 600);
        usePattern(cr, linear(0, kHorizon - 420, 0, kHorizon, {{0, hex(0x1f8ac8)}, {1, hex(0x0f5a98)}}));
        cairo_fill(cr);
        for (int row = 0; row < 6; ++row) {
            const double y = kHorizon - 400 + row * 60;
            for (double x = (row % 2) * 60; x < kW; x += 120) {
                cairo_move_to(cr, x, y);
                cairo_curve_to(cr, x + 20, y - 14, x + 40, y - 14, x + 60, y);
            }
            setColour(cr, hex(0xffffff, 0.35));
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
        }
        break;
    }
    case 3: // forest
        sun(cr, 300, 400, 90, t.accent);
        clouds(cr, seed, hex(0xf4fff0));
        hills(cr, kHorizon - 300, 80, 800, t.farHills, seed + 1);
        for (int i = 0; i < 9; ++i)
            tree(cr, 60 + i * 180, kHorizon - 170, 420 + (i % 3) * 60, hex(0x1f6a32));
        hills(cr, kHorizon - 110, 40, 500, t.nearHills, seed + 2);
        break;
    case 4: { // volcano
        starField(cr, seed, 40);
        cairo_move_to(cr, 300, kHorizon);
        cairo_line_to(cr, 680, kHorizon - 760);
        cairo_line_to(cr, 860, kHorizon - 760);
        cairo_line_to(cr, 1300, kHorizon);
        cairo_close_path(cr);
        setColour(cr, t.farHills);
        cairo_fill(cr);
        glow(cr, 770, kHorizon - 770, 240, hex(0xff6a1a, 0.8));
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, 720 + i * 40, kHorizon - 760);
            cairo_curve_to(cr, 700 + i * 50, kHorizon - 600, 640 + i * 90, kHorizon - 420, 600 + i * 130,
                           kHorizon - 200);
        }
        setColour(cr, hex(0xff7a20, 0.9));
        cairo_set_line_width(cr, 16);
        cairo_stroke(cr);
        hills(cr, kHorizon - 120, 60, 600, t.nearHills, seed + 2);
        break;
    }
    case 5: { // glacier
        sun(cr, 1200, 420, 90, t.accent);
        clouds(cr, seed, hex(0xffffff));
        for (int i = 0; i < 4; ++i) {
            const double x = 150 + i * 420, h = 520 + (i % 2) * 180;
            cairo_move_to(cr, x - 260, kHorizon);
            cairo_line_to(cr, x, kHorizon - h);
            cairo_line_to(cr, x + 260, kHorizon);
            cairo_close_path(cr);
            setColour(cr, t.nearHills);
            cairo_fill(cr);
            cairo_move_to(cr, x - 90, kHorizon - h + 170);
            cairo_line_to(cr, x, kHorizon - h);
            cairo_line_to(cr, x + 90, kHorizon - h + 170);
            cairo_line_to(cr, x + 30, kHorizon - h + 140);
            cairo_line_to(cr, x - 20, kHorizon - h + 180);
            cairo_close_path(cr);
            setColour(cr, hex(0xffffff));
            cairo_fill(cr);
        }
        break;
    }
    case 6: // candy
        clouds(cr, seed, hex(0xffffff));
        hills(cr, kHorizon - 220, 90, 700, t.farHills, seed + 1);
        for (int i = 0; i < 5; ++i) {
            lollipopTree(cr, 150 + i * 310, kHorizon - 100, 300 + (i % 2) * 80, hsv(300 + i * 40, 0.5, 1.0));
        }
        hills(cr, kHorizon - 100, 40, 500, t.nearHills, seed + 2);
        break;
    case 7: // night city
        starField(cr, seed, 80);
        moon(cr, 1180, 460, 90, t.accent);
        skyline(cr, kHorizon - 80, hex(0x1c1c3c), hex(0xffe890), seed + 3);
        break;
    case 8: // space
        starField(cr, seed, 160);
        planet(cr, 1150, 560, 150, hex(0xd07a4a), true);
        planet(cr, 330, 980, 70, hex(0x6ab0e0), false);
        hills(cr, kHorizon - 150, 60, 800, t.farHills, seed + 1);
        break;
    case 9: // swamp
        sun(cr, 1180, 520, 80, withAlpha(t.accent, 0.8));
        for (int i = 0; i < 6; ++i) {
            ellipsePath(cr, 256 * i + 100, 900 + (i % 3) * 120, 380, 60);
            setColour(cr, hex(0xffffff, 0.12));
            cairo_fill(cr);
        }
        hills(cr, kHorizon - 220, 60, 900, t.farHills, seed + 1);
        for (int i = 0; i < 5; ++i)
            tree(cr, 120 + i * 330, kHorizon - 100, 340, hex(0x2f4a2a));
        hills(cr, kHorizon - 100, 30, 500, t.nearHills, seed + 2);
        break;
    default: // sunset castle
        sun(cr, 768, kHorizon - 360, 170, t.accent);
        clouds(cr, seed, hex(0xffc8a8));
        hills(cr, kHorizon - 200, 70, 900, t.farHills, seed + 1);
        castle(cr, 768, kHorizon - 150, hex(0x3a2448));
        hills(cr, kHorizon - 90, 30, 600, t.nearHills, seed + 2);
        break;
    }
}

Canvas topPicture(int mapId)
{
    const MapTheme& t = mapTheme(mapId);
    Canvas c(kW, kH);
    sky(c.cr(), t);
    scenery(c.cr(), mapId, t);
    return c;
}

// [SECTION] The bottom picture: a fringe above the floor line, the floor below it.

void fringe(cairo_t* cr, int mapId, const MapTheme& t)
{
    Random rnd(static_cast<std::uint64_t>(mapId) * 77 + 5);
    switch (mapId) {
    case 0:
    case 3:
    case 9: // grass tufts
        for (double x = 0; x < kW; x += 14) {
            const double h = rnd.range(20, 60);
            cairo_move_to(cr, x - 8, kFloorLine + 4);
            cairo_line_to(cr, x + rnd.range(-8, 8), kFloorLine - h);
            cairo_line_to(cr, x + 8, kFloorLine + 4);
            cairo_close_path(cr);
            setColour(cr, lighter(t.groundTop, rnd.range(0, 0.25)));
            cairo_fill(cr);
        }
        break;
    case 6: // frosting drips
        for (double x = 0; x < kW; x += 70) {
            circlePath(cr, x + 35, kFloorLine, 38);
            setColour(cr, hex(0xffffff));
            cairo_fill(cr);
        }
        break;
    case 5: // snow drifts
        for (double x = 0; x < kW; x += 120) {
            ellipsePath(cr, x + 60, kFloorLine + 6, 90, 30);
            setColour(cr, hex(0xffffff));
            cairo_fill(cr);
        }
        break;
    case 7: // street lamps
        for (double x = 120; x < kW; x += 420) {
            cairo_rectangle(cr, x - 6, kFloorLine - 150, 12, 150);
            setColour(cr, hex(0x2a2a38));
            cairo_fill(cr);
            glow(cr, x, kFloorLine - 156, 50, hex(0xfff0a0, 0.8));
        }
        break;
    case 10: // little fence posts
        for (double x = 30; x < kW; x += 110) {
            roundedRect(cr, x, kFloorLine - 60, 22, 64, 8);
            setColour(cr, hex(0x6a4a3a));
            cairo_fill(cr);
        }
        break;
    default: // pebbles and rocks on the rim
        for (double x = 0; x < kW; x += rnd.range(50, 120)) {
            ellipsePath(cr, x, kFloorLine, rnd.range(14, 34), rnd.range(10, 20));
            setColour(cr, darker(t.groundTop, rnd.range(0.05, 0.3)));
            cairo_fill(cr);
        }
        break;
    }
}

Canvas bottomPicture(int mapId)
{
    const MapTheme& t = mapTheme(mapId);
    Canvas c(kW, kFloorH);
    cairo_t* cr = c.cr();
    // A soft shadow over the scenery makes the floor read as nearer.
    cairo_rectangle(cr, 0, kFloorLine - 60, kW, 60);
    usePattern(cr, linear(0, kFloorLine - 60, 0, kFloorLine, {{0, {0, 0, 0, 0}}, {1, {0, 0, 0, 0.25}}}));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, kFloorLine, kW, kFloorH - kFloorLine);
    usePattern(
        cr,
        linear(
            0, kFloorLine, 0, kFloorH,
            {{0, t.groundTop}, {0.18, t.groundTop}, {0.2, darker(t.groundTop, 0.15)}, {1, t.groundBottom}}));
    cairo_fill(cr);
    cairo_move_to(cr, 0, kFloorLine + 2);
    cairo_line_to(cr, kW, kFloorLine + 2);
    setColour(cr, lighter(t.groundTop, 0.35));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    Random rnd(static_cast<std::uint64_t>(mapId) * 31 + 9);
    for (int i = 0; i < 70; ++i) {
        const double x = rnd.range(0, kW), y = rnd.range(kFloorLine + 90, kFloorH - 10);
        ellipsePath(cr, x, y, rnd.range(8, 26), rnd.range(5, 12));
        setColour(
            cr, withAlpha(rnd.range(0, 1) < 0.5 ? lighter(t.groundBottom, 0.25) : darker(t.groundBottom, 0.3),
                          0.6));
        cairo_fill(cr);
    }
    if (mapId == 7) {
        for (double x = 40; x < kW; x += 200) {
            cairo_rectangle(cr, x, kFloorLine + 170, 110, 16);
            setColour(cr, hex(0xfff0a0, 0.85));
            cairo_fill(cr);
        }
    }
    fringe(cr, mapId, t);
    return c;
}

// [SECTION] Map pictures cut from the finished scene.

Canvas composite(const Canvas& top, const Canvas& bottom)
{
    Canvas c(kW, kH);
    top.drawInto(c.cr(), 0, 0, 1.0);
    bottom.drawInto(c.cr(), 0, kH - kFloorH, 1.0);
    return c;
}

Canvas cutOut(const Canvas& scene, int w, int h, double sceneTop, double sceneHeight, const Rgba& frame)
{
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const double border = std::max(8.0, h * 0.035), radius = h * 0.12;
    roundedRect(cr, 0, 0, w, h, radius);
    setColour(cr, frame);
    cairo_fill(cr);
    cairo_save(cr);
    roundedRect(cr, border, border, w - 2 * border, h - 2 * border, radius - border * 0.7);
    cairo_clip(cr);
    const double scale = (h - 2 * border) / sceneHeight;
    const double sceneW = (w - 2 * border) / scale;
    cairo_translate(cr, border, border);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, scene.surface(), -(kW - sceneW) / 2, -sceneTop);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    // A gloss over the top half makes the card look like a button.
    roundedRect(cr, border, border, w - 2 * border, (h - 2 * border) * 0.4, radius - border * 0.7);
    usePattern(cr, linear(0, border, 0, h * 0.45, {{0, {1, 1, 1, 0.35}}, {1, {1, 1, 1, 0}}}));
    cairo_fill(cr);
    return c;
}

} // namespace

void drawMaps(Output& out)
{
    for (int map = 0; map < kMapCount; ++map) {
        Canvas top = topPicture(map);
        Canvas bottom = bottomPicture(map);
        const Canvas scene = composite(top, bottom);
        out.picture("ui/map/bg" + std::to_string(map) + ".jpg", std::move(top));
        out.picture("ui/map/bg" + std::to_string(map) + "_1.png", std::move(bottom));
        const std::string number = std::to_string(map + 1);
        out.picture("ui/ui4/choose_map" + number + ".png",
                    cutOut(scene, 1200, 360, kHorizon - 340, 420, hex(0xffffff)));
        out.picture("ui/ui4/littlemap" + number + ".png",
                    cutOut(scene, 280, 280, kH - 1150, 1150, hex(0xfff4d0)));
        if (map == 0) {
            // Numbered from 1 like the cards; 0 repeats the first map for callers that pass the index.
            out.picture("ui/ui4/littlemap0.png", cutOut(scene, 280, 280, kH - 1150, 1150, hex(0xfff4d0)));
        }
    }
}

} // namespace artgen
