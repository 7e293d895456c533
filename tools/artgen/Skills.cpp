// Buff indicators (round badges 200 px across, with the countdown ring that a radial timer
// sweeps over them) and the falling props of the endless mode (glass bubbles with their effect).

#include "tools/artgen/Art.h"
#include "tools/artgen/Glyphs.h"

#include <functional>
#include <string>

namespace artgen {

namespace {

constexpr int kBuffSide = 200;
// Half the side, 100, is both the centre and the largest radius that fits. As a namespace constant
// it can be used in the glyph lambdas without a capture.
constexpr double kBC = kBuffSide / 2.0;
constexpr int kPropSide = 150;
constexpr double kPC = kPropSide / 2.0;

// Paints three layers: the badge, the caller's glyph, then the highlight, which comes last so that
// it shines over the glyph too. The badge radius of 96 leaves 4 px free on each side.
Canvas buffIcon(const Rgba& colour, const std::function<void(cairo_t*)>& glyph)
{
    Canvas c(kBuffSide, kBuffSide);
    badge(c.cr(), kBC, kBC, kBC - 4, colour);
    glyph(c.cr());
    sphereHighlight(c.cr(), kBC, kBC, kBC - 12, 0.45);
    return c;
}

// The ring is laid over the icon by a radial progress timer: the swept part darkens the icon like
// a cooldown clock, and the bright rim marks the edge.
Canvas countdownRing()
{
    // Has the side and centre of the icons, so the ring covers one without scaling. The stroke of
    // 8 on radius 92 spans 88 to 96: it hides the edge of the dark disc at 94 and ends at the
    // radius buffIcon gives its badge.
    Canvas c(kBuffSide, kBuffSide);
    cairo_t* cr = c.cr();
    circlePath(cr, kBC, kBC, kBC - 6);
    setColour(cr, hex(0x101020, 0.55));
    cairo_fill(cr);
    circlePath(cr, kBC, kBC, kBC - 8);
    setColour(cr, hex(0xfff0a0, 0.95));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    return c;
}

// Builds a bubble from back to front. The body goes from alpha 0.5 in the middle to 0.9 at its
// edge, so the glow behind it shows through; rim and highlight go over the glyph, which then seems
// to sit inside the glass.
Canvas prop(const Rgba& tint, const std::function<void(cairo_t*)>& glyph)
{
    Canvas c(kPropSide, kPropSide);
    cairo_t* cr = c.cr();
    glow(cr, kPC, kPC, kPC, withAlpha(tint, 0.6));
    circlePath(cr, kPC, kPC, kPC - 12);
    usePattern(cr, radial(kPC, kPC, kPC - 12,
                          {{0, withAlpha(lighter(tint, 0.6), 0.5)},
                           {0.8, withAlpha(tint, 0.55)},
                           {1, withAlpha(darker(tint, 0.2), 0.9)}}));
    cairo_fill(cr);
    glyph(cr);
    circlePath(cr, kPC, kPC, kPC - 13);
    setColour(cr, hex(0xffffff, 0.9));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    sphereHighlight(cr, kPC, kPC, kPC - 14, 0.8);
    return c;
}

} // namespace

// Glyph positions are absolute: buffs are placed around kBC (100), props around kPC (75), and
// mixing the two up shifts a glyph by 25 px.
void drawSkills(Output& out)
{
    const std::string dir = "ui/Skills/";
    out.picture(dir + "buff_ice.png", buffIcon(hex(0x3aa8f0), [](cairo_t* cr) {
                    snowflakeGlyph(cr, kBC, kBC, 62, hex(0xffffff));
                }));
    out.picture(dir + "buff_mad.png",
                buffIcon(hex(0xe8402a), [](cairo_t* cr) { flameGlyph(cr, kBC, kBC + 4, 62); }));
    // The text follows the coin because the two overlap and "x2" has to stay on top.
    out.picture(dir + "buff_double.png", buffIcon(hex(0xf0a818), [](cairo_t* cr) {
                    coinGlyph(cr, kBC - 18, kBC - 10, 46);
                    centredText(cr, "x2", kBC + 28, kBC + 36, 62, hex(0xffffff), hex(0x7a3a08), 10);
                }));
    out.picture(dir + "buff_protect.png",
                buffIcon(hex(0x4a7ad0), [](cairo_t* cr) { shieldGlyph(cr, kBC, kBC, 62, hex(0xc8d8f0)); }));
    out.picture(dir + "buff_move.png",
                buffIcon(hex(0xe05a2a), [](cairo_t* cr) { chevronsGlyph(cr, kBC, kBC, 60, hex(0xffffff)); }));
    out.picture(dir + "buff_small.png", buffIcon(hex(0x8a48d8), [](cairo_t* cr) {
                    arrowsGlyph(cr, kBC, kBC, 66, false, hex(0xffffff));
                }));
    out.picture(dir + "buff_satellite.png",
                buffIcon(hex(0x1fb0a8), [](cairo_t* cr) { orbitGlyph(cr, kBC, kBC, 64, hex(0x8ae8e0)); }));
    out.picture(dir + "buff_big.png", buffIcon(hex(0xf08a1c), [](cairo_t* cr) {
                    arrowsGlyph(cr, kBC, kBC, 66, true, hex(0xffffff));
                }));
    out.picture(dir + "buff_slow.png", buffIcon(hex(0xa0803a), [](cairo_t* cr) {
                    hourglassGlyph(cr, kBC, kBC, 60, hex(0x6a4a1a));
                }));
    out.picture(dir + "buff_bg.png", countdownRing());

    out.picture(dir + "endless-props-ice.png",
                prop(hex(0x5ac8ff), [](cairo_t* cr) { snowflakeGlyph(cr, kPC, kPC, 42, hex(0xffffff)); }));
    out.picture(dir + "endless-props-bomb.png",
                prop(hex(0xff8a3a), [](cairo_t* cr) { bombGlyph(cr, kPC, kPC + 4, 44); }));
    out.picture(dir + "endless-props-hurt.png",
                prop(hex(0xff4a6a), [](cairo_t* cr) { swordGlyph(cr, kPC, kPC, 46); }));
    out.picture(dir + "endless-props-life.png",
                prop(hex(0x6ae07a), [](cairo_t* cr) { heartGlyph(cr, kPC, kPC + 2, 40, hex(0xff3a5a)); }));
}

} // namespace artgen
