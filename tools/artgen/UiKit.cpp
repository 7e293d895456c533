// The screens' kit: panels, dialog frame, buttons with their states, bars, slider, icons and the
// glyph strips of the text atlases, all in one candy style (glossy fills, dark outlines, white
// rims), plus the pictures the screens name: upgrade panels, plane-list row frames, the diamond.
// docs/art.md lists every name with its size for the layout authors.

#include "tools/artgen/Art.h"
#include "tools/artgen/Glyphs.h"

#include <cmath>
#include <functional>
#include <string>

namespace artgen {

namespace {

const std::string kCommon = "ui/common/";

struct NamedColour
{
    const char* name;
    Rgba colour;
};

// The name becomes part of the file name, as in button_green_normal.png, so renaming an entry
// renames its three pictures.
const NamedColour kButtonColours[] = {
    {"green", hex(0x4ac040)}, {"blue", hex(0x3a8ae8)},   {"orange", hex(0xf08a1c)},
    {"red", hex(0xe8403a)},   {"purple", hex(0x9a5ae0)}, {"yellow", hex(0xf4c420)},
};

const Rgba kCream = hex(0xfff4dc);
const Rgba kBrown = hex(0x7a4a2a);

// [SECTION] Panels and frames.

Canvas panel(int w, int h, double radius, const Rgba& fill, const Rgba& border, double borderWidth)
{
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // A darker slab goes under the face as its lower lip. It ends at h - borderWidth / 2, while
    // the face with its stroke ends at h - 6, so 6 - borderWidth / 2 px stay visible: 3 for a
    // border of 6, 1 for a border of 10, none from 12 up.
    roundedRect(cr, borderWidth / 2, borderWidth / 2 + 4, w - borderWidth, h - borderWidth - 4, radius);
    setColour(cr, darker(border, 0.3));
    cairo_fill(cr);
    // The outline is inset by half the border because a stroke is centred on its path: its outer
    // edge then falls on the canvas edge at the left, top and right instead of being cut off.
    roundedRect(cr, borderWidth / 2, borderWidth / 2, w - borderWidth, h - borderWidth - 6, radius);
    usePattern(cr, linear(0, 0, 0, h, {{0, lighter(fill, 0.15)}, {1, darker(fill, 0.06)}}));
    // Keeps the path, so the stroke below follows the very outline that was filled.
    cairo_fill_preserve(cr);
    setColour(cr, border);
    cairo_set_line_width(cr, borderWidth);
    cairo_stroke(cr);
    return c;
}

/// The columns [0, left + middle) and the last `right` columns of `whole`, side by side.
Canvas withoutRepeatedColumns(const Canvas& whole, int left, int middle, int right)
{
    // Works only if the columns left out look like the `middle` ones that stay, and if `whole` is
    // at least left + middle + right wide. Both copies are shifted by whole pixels, so nothing is
    // resampled.
    Canvas kept(left + middle + right, whole.height());
    cairo_t* cr = kept.cr();
    // SOURCE replaces the target pixels, alpha included, where the default operator would blend,
    // so see-through edges arrive unchanged.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, whole.surface(), 0, 0);
    cairo_rectangle(cr, 0, 0, left + middle, whole.height());
    cairo_fill(cr);
    // The negative offset lines up the right edges of both pictures. For the dialog it is 242 -
    // 1300 = -1058, so column 1180 of the whole frame lands on column 122, right after the left
    // cap and the middle.
    cairo_set_source_surface(cr, whole.surface(), kept.width() - whole.width(), 0);
    cairo_rectangle(cr, left + middle, 0, right, whole.height());
    cairo_fill(cr);
    return kept;
}

// Dialogs stretch the frame to their size as a nine-slice with caps 120. Between its rounded
// corners (x 100 ... 1200) every column of the whole frame is the same, so the picture keeps two
// of them between its caps: it draws as the whole frame would.
constexpr int kDialogCap = 120, kDialogMiddle = 2;

Canvas dialogFrame()
{
    // Painted at full size first and cut down at the end to 120 + 2 + 120 = 242 columns; the
    // height stays 1500. A change to an inset or radius must keep the curves within the 120 px
    // caps: the widest now, those of the cream area, end at x 100 and 1200.
    constexpr int w = 1300, h = 1500, header = 220;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // The shadow ends at y 1494 and the body with its stroke at 1486, so 8 px of shadow show below
    // the frame.
    roundedRect(cr, 10, 24, w - 20, h - 30, 80);
    setColour(cr, {0, 0, 0, 0.3});
    cairo_fill(cr);
    roundedRect(cr, 8, 8, w - 16, h - 28, 80);
    usePattern(cr, linear(0, 0, 0, h, {{0, hex(0xffb040)}, {1, hex(0xe07a20)}}));
    cairo_fill_preserve(cr);
    setColour(cr, kBrown);
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    // The cream area starts at y 220, which leaves the orange above it free as the title band.
    roundedRect(cr, 50, header, w - 100, h - header - 70, 50);
    usePattern(cr, linear(0, header, 0, h, {{0, kCream}, {1, hex(0xf6e2bc)}}));
    cairo_fill_preserve(cr);
    setColour(cr, darker(hex(0xe07a20), 0.3));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    // The shine fades to alpha 0 at y 110, before its shape ends at 129, so it has no visible
    // lower edge.
    roundedRect(cr, 40, 30, w - 80, header * 0.45, 50);
    usePattern(cr, linear(0, 30, 0, header * 0.5, {{0, {1, 1, 1, 0.45}}, {1, {1, 1, 1, 0}}}));
    cairo_fill(cr);
    return withoutRepeatedColumns(c, kDialogCap, kDialogMiddle, kDialogCap);
}

Canvas ribbon()
{
    constexpr int w = 1000, h = 220;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // The factor side mirrors one outline for both tails. On the right x is 920, the tips reach
    // 1000 and the notch is cut back to 960; on the left the same terms give 80, 0 and 40.
    for (int side = -1; side <= 1; side += 2) {
        const double x = w / 2.0 + side * 420;
        cairo_move_to(cr, x, 60);
        cairo_line_to(cr, x + side * 80, 60);
        cairo_line_to(cr, x + side * 40, 120);
        cairo_line_to(cr, x + side * 80, 190);
        cairo_line_to(cr, x, 190);
        cairo_close_path(cr);
        fillAndOutline(cr, hex(0xb02a2a), hex(0x5a1010), 6);
    }
    cairo_move_to(cr, 110, 30);
    // Both long edges bow up by the same amount, so the band stays 140 px high along its length:
    // the top goes from y 30 at the ends to 7.5 in the middle, the bottom from 170 to 147.5.
    cairo_curve_to(cr, 400, 0, 600, 0, 890, 30);
    cairo_line_to(cr, 890, 170);
    cairo_curve_to(cr, 600, 140, 400, 140, 110, 170);
    cairo_close_path(cr);
    usePattern(cr, linear(0, 20, 0, 170, {{0, hex(0xff6a5a)}, {1, hex(0xd03030)}}));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0x5a1010));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    return c;
}

// [SECTION] Buttons: normal, pressed (darker and pushed down) and disabled (grey).

Canvas button(const Rgba& colour, int state)
{
    // The state is 0 for normal, 1 for pressed and 2 for disabled. A disabled button ignores its
    // colour, so the disabled pictures of all colours look the same.
    constexpr int w = 480, h = 180;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const Rgba base = state == 2 ? hex(0xa8acb4) : (state == 1 ? darker(colour, 0.15) : colour);
    // Only the face moves when pressed; the slab below stays, so the button seems to sink. The
    // slab ends at y 176 and the face at 164, or at 172 when pushed, which shrinks the visible lip
    // from 12 px to 4.
    const double push = state == 1 ? 8 : 0;
    roundedRect(cr, 4, 16, w - 8, h - 20, 60);
    setColour(cr, darker(base, 0.45));
    cairo_fill(cr);
    glossyPanel(cr, 4, 4 + push, w - 8, h - 20, 60, base, 6);
    return c;
}

// The glyph callback receives half the side, which is the centre in x as well as y, and not the
// radius. The badge is centred 2 px higher, so glyphs meant to sit in its middle use c - 2 for y.
Canvas roundButton(int side, const Rgba& colour, const std::function<void(cairo_t*, double)>& glyph)
{
    Canvas c(side, side);
    cairo_t* cr = c.cr();
    const double r = side / 2.0 - 4;
    // The shadow has the badge's radius but lies 7 px lower. For a side of 140 it reaches y 75 +
    // 64 = 139, just inside the canvas.
    circlePath(cr, side / 2.0, side / 2.0 + 5, r - 2);
    setColour(cr, darker(colour, 0.5));
    cairo_fill(cr);
    badge(cr, side / 2.0, side / 2.0 - 2, r - 2, colour);
    glyph(cr, side / 2.0);
    sphereHighlight(cr, side / 2.0, side / 2.0, r * 0.9, 0.4);
    return c;
}

// [SECTION] Bars and slider.

Canvas bar(int w, int h, const Rgba& fill, bool track)
{
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // The radius is half the height of the shape, so the ends are full half circles: a bar 64 high
    // has a shape of 60 and a radius of 30.
    roundedRect(cr, 2, 2, w - 4, h - 4, h / 2.0 - 2);
    // A track has fixed colours and returns before `fill` is read, which is why callers pass {}
    // for it.
    if (track) {
        setColour(cr, hex(0x2a2238, 0.85));
        cairo_fill_preserve(cr);
        setColour(cr, hex(0xffffff, 0.9));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        return c;
    }
    usePattern(cr, linear(0, 0, 0, h, {{0, lighter(fill, 0.35)}, {0.5, fill}, {1, darker(fill, 0.25)}}));
    cairo_fill(cr);
    // The shine scales with the height, so thin and thick bars look alike. At 800 x 64 it starts
    // at x 19.2, y 9.6 and is 761.6 x 16, which keeps it clear of the round ends.
    roundedRect(cr, h * 0.3, h * 0.15, w - h * 0.6, h * 0.25, h * 0.12);
    setColour(cr, {1, 1, 1, 0.45});
    cairo_fill(cr);
    return c;
}

Canvas sliderThumb()
{
    constexpr int side = 96;
    Canvas c(side, side);
    // The shadow lies 3 px lower than the knob and reaches y 51 + 43 = 94, inside the 96 px
    // canvas.
    circlePath(c.cr(), side / 2.0, side / 2.0 + 3, side / 2.0 - 5);
    setColour(c.cr(), {0, 0, 0, 0.3});
    cairo_fill(c.cr());
    badge(c.cr(), side / 2.0, side / 2.0, side / 2.0 - 6, hex(0xf4c420));
    sphereHighlight(c.cr(), side / 2.0, side / 2.0, side / 2.0 - 10, 0.6);
    return c;
}

// A switch is drawn as a slider over its button: the grey track, the green fill up to the
// slider's percent (80 on, 20 off) and the knob at that point, so it looks as it stands.
Canvas toggleTrack(bool on)
{
    constexpr int w = 200, h = 100;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    roundedRect(cr, 4, 8, w - 8, h - 16, (h - 16) / 2.0);
    fillAndOutline(cr, on ? hex(0x4ac040) : hex(0x8a8e98), hex(0x2a2a30), 5);
    return c;
}

Canvas toggleKnob()
{
    constexpr int side = 88;
    Canvas c(side, side);
    // The outline is 5 wide and centred on radius 41, so it ends at 43.5, within the 44 px to the
    // canvas edge.
    circlePath(c.cr(), side / 2.0, side / 2.0, side / 2.0 - 3);
    fillAndOutline(c.cr(), hex(0xffffff), hex(0x2a2a30), 5);
    return c;
}

Canvas checkbox(bool on)
{
    constexpr int side = 100;
    Canvas c(side, side);
    cairo_t* cr = c.cr();
    roundedRect(cr, 6, 6, side - 12, side - 12, 18);
    fillAndOutline(cr, kCream, kBrown, 6);
    // The tick is added to the same box, so switching between the two pictures moves nothing but
    // the tick.
    if (on) {
        cairo_move_to(cr, 24, 52);
        cairo_line_to(cr, 44, 72);
        cairo_line_to(cr, 80, 28);
        setColour(cr, hex(0x3ab04a));
        cairo_set_line_width(cr, 14);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    return c;
}

// [SECTION] Icons.

Canvas icon(int w, int h, const std::function<void(cairo_t*)>& draw)
{
    // Adds no background and does no scaling: the callback draws at absolute positions, and what
    // lies outside w x h is clipped. A coin of radius 52 centred on (55, 55), for example, needs
    // the 110 x 110 canvas it gets.
    Canvas c(w, h);
    draw(c.cr());
    return c;
}

Canvas arrowButton(bool right)
{
    constexpr int w = 120, h = 160;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // The sign mirrors the triangle about x 60: pointing right its back is at x 20 and its tip at
    // 106, pointing left they are at 100 and 14.
    const double d = right ? 1 : -1, cx = w / 2.0;
    cairo_move_to(cr, cx - d * 40, 14);
    cairo_line_to(cr, cx + d * 46, h / 2.0);
    cairo_line_to(cr, cx - d * 40, h - 14);
    cairo_close_path(cr);
    usePattern(cr, linear(0, 0, 0, h, {{0, hex(0xffe070)}, {1, hex(0xf0a010)}}));
    cairo_fill_preserve(cr);
    setColour(cr, kBrown);
    cairo_set_line_width(cr, 8);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    return c;
}

Canvas frostOverlay()
{
    constexpr int w = 1536, h = 2048;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // Frost creeps in from the edges and leaves the middle of the play field clear.
    cairo_rectangle(cr, 0, 0, w, h);
    // The first two stops share one colour and differ in alpha, so the frost thickens without a
    // change of tint; inside the first stop, at 0.55, the picture stays fully clear.
    usePattern(cr, radial(w / 2.0, h / 2.0, 0, h * 0.72,
                          {{0.55, hex(0xc8ecff, 0)}, {0.85, hex(0xc8ecff, 0.35)}, {1, hex(0xe8f8ff, 0.75)}},
                          w / 2.0, h / 2.0));
    cairo_fill(cr);
    // A constant seed puts the flakes in the same places on each run. One more draw inside the
    // loop would move all the flakes after it.
    Random rnd(4242);
    for (int i = 0; i < 70; ++i) {
        double x, y;
        // Takes the edges in turn: top, bottom, left, right. Of 70 flakes the top and bottom get
        // 18 each and the sides 17 each. Those with a small `inward` reach over the edge and are
        // cut by the canvas.
        const int edge = i % 4;
        const double along = rnd.range(0, 1), inward = rnd.range(0, 130);
        if (edge == 0) {
            x = along * w;
            y = inward;
        } else if (edge == 1) {
            x = along * w;
            y = h - inward;
        } else if (edge == 2) {
            x = inward;
            y = along * h;
        } else {
            x = w - inward;
            y = along * h;
        }
        snowflakeGlyph(cr, x, y, rnd.range(16, 46), hex(0xffffff, rnd.range(0.5, 0.9)));
    }
    return c;
}

Canvas lightRays()
{
    constexpr int side = 800;
    Canvas c(side, side);
    cairo_t* cr = c.cr();
    const double cx = side / 2.0;
    // Sixteen triangles stand pi / 8 (22.5 degrees) apart, each 0.18 rad (about 10 degrees) wide,
    // so the gaps are slightly wider than the rays. They collect in one path, and the single fill
    // after the loop lays one gradient over them all.
    for (int i = 0; i < 16; ++i) {
        const double a = i * kPi / 8;
        cairo_move_to(cr, cx, cx);
        cairo_line_to(cr, cx + cx * std::cos(a - 0.09), cx + cx * std::sin(a - 0.09));
        cairo_line_to(cr, cx + cx * std::cos(a + 0.09), cx + cx * std::sin(a + 0.09));
        cairo_close_path(cr);
    }
    usePattern(cr, radial(cx, cx, cx, {{0, hex(0xfff4a0, 0.9)}, {1, hex(0xfff4a0, 0)}}));
    cairo_fill(cr);
    glow(cr, cx, cx, cx * 0.5, hex(0xffffff, 0.6));
    return c;
}

// [SECTION] Text-atlas glyph strips: items of one fixed size in a row, starting at '0'.

Canvas digitStrip(int itemW, int itemH, const Rgba& fill, const Rgba& outline)
{
    Canvas c(itemW * 10, itemH);
    // A text atlas finds a glyph by its distance from '0', so the digits must stay in order and in
    // cells of equal width. With itemW 64 the digit 3 is centred on x 224, the middle of its cell
    // from 192 to 256.
    for (int d = 0; d < 10; ++d) {
        centredText(c.cr(), std::string(1, static_cast<char>('0' + d)), itemW * (d + 0.5), itemH / 2.0,
                    itemH * 0.78, fill, outline, itemH * 0.1);
    }
    return c;
}

// The screens write a star row as one character per star, '0' for a star earned ("00111" is two
// stars), and page dots as '0' for the page on show ("101"): so the first glyph is the lit one.
Canvas starStrip(int item)
{
    // The stars are centred on the two cells, at x 50 and 150 for an item of 100; the radius of 44
    // leaves 6 px around each, so neither reaches into the other's cell.
    Canvas c(item * 2, item);
    starGlyph(c.cr(), item * 0.5, item * 0.5, item * 0.44, true);
    starGlyph(c.cr(), item * 1.5, item * 0.5, item * 0.44, false);
    return c;
}

Canvas dotStrip(int item)
{
    Canvas c(item * 2, item);
    // The dot of the page on show is larger as well as brighter: radius 18.24 against 14.4 for an
    // item of 48.
    circlePath(c.cr(), item * 0.5, item * 0.5, item * 0.38);
    fillAndOutline(c.cr(), hex(0xffd030), hex(0x7a4a08), 4);
    circlePath(c.cr(), item * 1.5, item * 0.5, item * 0.3);
    fillAndOutline(c.cr(), hex(0xffffff, 0.4), hex(0x2a2238, 0.6), 3);
    return c;
}

// [SECTION] Pictures the screens name.

Canvas upgradePanel(const Rgba& colour, const std::function<void(cairo_t*)>& glyph)
{
    constexpr int w = 1300, h = 380;
    Canvas c = panel(w, h, 60, kCream, colour, 14);
    cairo_t* cr = c.cr();
    // The coloured well spans x 30 to 330 and y 30 to 344, so its middle is (180, 187). Moving or
    // resizing it means moving the glyphs and the matching offset in upgradeTab.
    roundedRect(cr, 30, 30, 300, h - 66, 44);
    usePattern(cr, linear(0, 30, 0, h - 36, {{0, lighter(colour, 0.3)}, {1, darker(colour, 0.15)}}));
    cairo_fill(cr);
    glyph(cr);
    return c;
}

/// The main menu's tab of an upgrade kind: the kind's colour with its panel's glyph in the middle,
/// so the four tabs read as the four kinds (the panel's glyph box is centred on (180, 187)).
Canvas upgradeTab(const Rgba& colour, const std::function<void(cairo_t*)>& glyph)
{
    constexpr int w = 300, h = 96;
    Canvas c = panel(w, h, 36, lighter(colour, 0.15), darker(colour, 0.35), 6);
    cairo_t* cr = c.cr();
    // Transforms apply to the glyph in reverse order of the calls: its box centre moves to the
    // origin, shrinks to 0.36, then goes to (150, 45). The offline coin's small coin at (235, 255)
    // thus lands at about (170, 69).
    cairo_save(cr);
    // The face of this panel runs from y 3 to 87 because of the lip below it, so its middle is 45
    // and not 48.
    cairo_translate(cr, w / 2.0, h / 2.0 - 3);
    cairo_scale(cr, 0.36, 0.36);
    cairo_translate(cr, -180, -187);
    glyph(cr);
    cairo_restore(cr);
    return c;
}

// The vehicles screen stretches a row frame to 1400 x 340 as a nine-slice. Between the rounded
// ends of the info box (x 460 ... 1330) every column of the whole frame is the same, so the
// picture keeps only a few of them between its caps: it draws as the whole frame would.
constexpr int kRowWidth = 1400, kRowHeight = 340;
// The left cap ends at 464, past the info box's left curve (460); the right cap starts at 1400 -
// 72 = 1328, before its right curve (1330). The picture is 538 px wide, and a change to the box
// must keep both curves inside the caps.
constexpr int kRowLeftCap = 464, kRowMiddle = 2, kRowRightCap = 72;

Canvas rowFrame(const Rgba& colour)
{
    constexpr int w = kRowWidth, h = kRowHeight;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    glossyPanel(cr, 6, 6, w - 12, h - 12, 54, colour, 10);
    roundedRect(cr, 40, 40, 360, h - 80, 36);
    setColour(cr, hex(0xffffff, 0.35));
    cairo_fill(cr);
    roundedRect(cr, 430, 150, w - 470, h - 190, 30);
    setColour(cr, hex(0xffffff, 0.25));
    cairo_fill(cr);
    return withoutRepeatedColumns(c, kRowLeftCap, kRowMiddle, kRowRightCap);
}

} // namespace

// Each canvas is handed to the output as a temporary, and its path is the name the screens load it
// by. Pictures meant to lie on each other, such as tracks and fills, are drawn at the same size.
void drawUiKit(Output& out)
{
    out.picture("ui/ui1/map_diamond.png", icon(120, 120, [](cairo_t* cr) { diamondGlyph(cr, 60, 62, 54); }));

    struct UpgradeKind
    {
        const char* name;
        Rgba colour;
        std::function<void(cairo_t*)> glyph;
    };
    // One glyph serves both the panel and the tab, so its positions are those of the full-size
    // panel, around the well's middle (180, 187).
    const UpgradeKind kinds[] = {
        {"speed", hex(0x3a8ae8), [](cairo_t* cr) { boltGlyph(cr, 180, 187, 110, hex(0xffe040)); }},
        {"power", hex(0xe8403a), [](cairo_t* cr) { swordGlyph(cr, 180, 187, 120); }},
        {"coin", hex(0xf0a818), [](cairo_t* cr) { coinGlyph(cr, 180, 187, 105); }},
        {"offlinecoin", hex(0x9a5ae0),
         [](cairo_t* cr) {
             clockGlyph(cr, 160, 170, 90);
             coinGlyph(cr, 235, 255, 50);
         }},
    };
    for (const UpgradeKind& kind : kinds) {
        out.picture(std::string("ui/ui2/common_") + kind.name + "_bg.png", upgradePanel(kind.colour, kind.glyph));
        out.picture(std::string("ui/ui2/common_") + kind.name + "_tab.png", upgradeTab(kind.colour, kind.glyph));
    }

    // These colours are separate from the button colours even where the names match: "blue" is
    // 0x3a6ae8 here and 0x3a8ae8 there.
    const NamedColour rows[] = {{"orange", hex(0xf08a1c)}, {"yellow", hex(0xf4c420)},
                                {"green", hex(0x4ac040)},  {"waterblue", hex(0x2ac0d8)},
                                {"purple", hex(0x9a5ae0)}, {"blue", hex(0x3a6ae8)}};
    for (const NamedColour& row : rows) {
        out.picture(std::string("ui/ui3/common_") + row.name + ".png", rowFrame(row.colour));
    }

    out.picture(kCommon + "panel.png", panel(600, 600, 60, kCream, kBrown, 10));
    out.picture(kCommon + "panel_dark.png", panel(600, 600, 60, hex(0x2a2238, 0.75), hex(0xffffff, 0.8), 6));
    // The same look without the see-through: for bands laid over the run's own top bar.
    out.picture(kCommon + "panel_dark_solid.png", panel(600, 600, 60, hex(0x4a4558), hex(0xdcdbe0), 6));
    out.picture(kCommon + "panel_inner.png", panel(400, 200, 36, hex(0xf6e2bc), hex(0xd8b888), 6));
    out.picture(kCommon + "dialog_frame.png", dialogFrame());
    out.picture(kCommon + "title_ribbon.png", ribbon());

    // The order has to match the state numbers button() tests, as the index serves as both the
    // state and the file name's suffix.
    const char* states[] = {"normal", "pressed", "disabled"};
    for (const NamedColour& b : kButtonColours) {
        for (int s = 0; s < 3; ++s) {
            out.picture(kCommon + "button_" + b.name + "_" + states[s] + ".png", button(b.colour, s));
        }
    }
    out.picture(kCommon + "button_close.png", roundButton(140, hex(0xe8403a), [](cairo_t* cr, double c) {
                    // Both strokes of the cross run from c - 28 to c + 24 in y, which centres them
                    // on the badge at c - 2. They are stroked as one path.
                    cairo_move_to(cr, c - 26, c - 28);
                    cairo_line_to(cr, c + 26, c + 24);
                    cairo_move_to(cr, c + 26, c - 28);
                    cairo_line_to(cr, c - 26, c + 24);
                    setColour(cr, hex(0xffffff));
                    cairo_set_line_width(cr, 16);
                    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                    cairo_stroke(cr);
                }));
    out.picture(kCommon + "button_back.png", roundButton(140, hex(0x3a8ae8), [](cairo_t* cr, double c) {
                    cairo_move_to(cr, c + 24, c - 2);
                    cairo_line_to(cr, c - 24, c - 2);
                    // The head is one connected line, so the round join shapes its tip at c - 28;
                    // the shaft stops 4 px short of that and disappears under the head.
                    cairo_move_to(cr, c - 4, c - 26);
                    cairo_line_to(cr, c - 28, c - 2);
                    cairo_line_to(cr, c - 4, c + 22);
                    setColour(cr, hex(0xffffff));
                    cairo_set_line_width(cr, 16);
                    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                    cairo_stroke(cr);
                }));
    out.picture(kCommon + "button_pause.png", roundButton(140, hex(0xf08a1c), [](cairo_t* cr, double c) {
                    // The bars lie at c - 26 to c - 8 and c + 8 to c + 26, an even 16 px gap
                    // around the centre.
                    roundedRect(cr, c - 26, c - 30, 18, 56, 6);
                    roundedRect(cr, c + 8, c - 30, 18, 56, 6);
                    setColour(cr, hex(0xffffff));
                    cairo_fill(cr);
                }));
    out.picture(kCommon + "arrow_left.png", arrowButton(false));
    out.picture(kCommon + "arrow_right.png", arrowButton(true));

    out.picture(kCommon + "bar_bg.png", bar(800, 64, {}, true));
    out.picture(kCommon + "bar_fill.png", bar(800, 64, hex(0x4ac040), false));
    out.picture(kCommon + "bar_fill_red.png", bar(800, 64, hex(0xe8403a), false));
    out.picture(kCommon + "bar_fill_blue.png", bar(800, 64, hex(0x3a9ae8), false));
    // The slider is 40 px high, so it has its own track and fill; the 96 px thumb stands out above
    // and below them.
    out.picture(kCommon + "slider_track.png", bar(800, 40, {}, true));
    out.picture(kCommon + "slider_fill.png", bar(800, 40, hex(0xf4c420), false));
    out.picture(kCommon + "slider_thumb.png", sliderThumb());
    out.picture(kCommon + "toggle_on.png", toggleTrack(true));
    out.picture(kCommon + "toggle_off.png", toggleTrack(false));
    out.picture(kCommon + "toggle_knob.png", toggleKnob());
    out.picture(kCommon + "checkbox_on.png", checkbox(true));
    out.picture(kCommon + "checkbox_off.png", checkbox(false));

    out.picture(kCommon + "icon_lock.png", icon(140, 160, [](cairo_t* cr) { lockGlyph(cr, 70, 78, 72); }));
    out.picture(kCommon + "icon_coin.png", icon(110, 110, [](cairo_t* cr) { coinGlyph(cr, 55, 55, 52); }));
    out.picture(kCommon + "icon_diamond.png",
                icon(110, 110, [](cairo_t* cr) { diamondGlyph(cr, 55, 57, 50); }));
    out.picture(kCommon + "star_on.png",
                icon(100, 100, [](cairo_t* cr) { starGlyph(cr, 50, 50, 46, true); }));
    out.picture(kCommon + "star_off.png",
                icon(100, 100, [](cairo_t* cr) { starGlyph(cr, 50, 50, 46, false); }));
    out.picture(kCommon + "icon_video.png",
                icon(140, 110, [](cairo_t* cr) { videoGlyph(cr, 70, 55, 62, hex(0xe8403a)); }));
    out.picture(kCommon + "icon_heart.png",
                icon(100, 100, [](cairo_t* cr) { heartGlyph(cr, 50, 52, 44, hex(0xff3a5a)); }));
    out.picture(kCommon + "icon_gift.png", icon(160, 160, [](cairo_t* cr) { giftGlyph(cr, 80, 84, 72); }));
    out.picture(kCommon + "icon_check.png", icon(100, 100, [](cairo_t* cr) {
                    circlePath(cr, 50, 50, 44);
                    fillAndOutline(cr, hex(0x4ac040), hex(0x1f5a1a), 5);
                    cairo_move_to(cr, 28, 52);
                    cairo_line_to(cr, 44, 68);
                    cairo_line_to(cr, 74, 34);
                    setColour(cr, hex(0xffffff));
                    cairo_set_line_width(cr, 12);
                    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                    cairo_stroke(cr);
                }));
    out.picture(kCommon + "icon_settings.png", roundButton(180, hex(0x6a7a90), [](cairo_t* cr, double c) {
                    gearGlyph(cr, c, c - 2, 50, hex(0xffffff));
                }));
    out.picture(kCommon + "icon_map.png",
                roundButton(180, hex(0x4ac040), [](cairo_t* cr, double c) { mapGlyph(cr, c, c - 2, 52); }));
    out.picture(kCommon + "icon_rank.png", roundButton(180, hex(0x9a5ae0), [](cairo_t* cr, double c) {
                    trophyGlyph(cr, c, c - 4, 52);
                }));
    out.picture(kCommon + "icon_sign.png",
                roundButton(180, hex(0xe8403a), [](cairo_t* cr, double c) { calendarGlyph(cr, c, c, 50); }));
    out.picture(kCommon + "icon_music.png", roundButton(140, hex(0x3a8ae8), [](cairo_t* cr, double c) {
                    musicGlyph(cr, c - 4, c - 2, 38, hex(0xffffff));
                }));
    out.picture(kCommon + "icon_sound.png", roundButton(140, hex(0x3a8ae8), [](cairo_t* cr, double c) {
                    speakerGlyph(cr, c - 2, c - 2, 40, hex(0xffffff));
                }));
    out.picture(kCommon + "frost_overlay.png", frostOverlay());
    out.picture(kCommon + "light_rays.png", lightRays());

    // Both colours use the same 64 x 88 cells, so one can replace the other without a change of
    // layout.
    out.picture(kCommon + "digits_white.png", digitStrip(64, 88, hex(0xffffff), hex(0x2a2238)));
    out.picture(kCommon + "digits_gold.png", digitStrip(64, 88, hex(0xffd030), hex(0x6a3a08)));
    out.picture(kCommon + "atlas_star.png", starStrip(100));
    out.picture(kCommon + "atlas_dot.png", dotStrip(48));
}

} // namespace artgen
