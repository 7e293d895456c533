#pragma once
// Small symbols drawn inside icons, badges and buttons. Each is centred on (cx, cy) and fits in a
// circle of radius s.

#include "tools/artgen/Canvas.h"

namespace artgen {

void snowflakeGlyph(cairo_t* cr, double cx, double cy, double s, const Rgba& colour);
void flameGlyph(cairo_t* cr, double cx, double cy, double s);
void shieldGlyph(cairo_t* cr, double cx, double cy, double s, const Rgba& colour);
void heartGlyph(cairo_t* cr, double cx, double cy, double s, const Rgba& colour);
void bombGlyph(cairo_t* cr, double cx, double cy, double s);
void swordGlyph(cairo_t* cr, double cx, double cy, double s);
void hourglassGlyph(cairo_t* cr, double cx, double cy, double s, const Rgba& colour);
void orbitGlyph(cairo_t* cr, double cx, double cy, double s, const Rgba& colour);
/// Four arrows pointing outward (grow) or inward (shrink).
void arrowsGlyph(cairo_t* cr, double cx, double cy, double s, bool outward, const Rgba& colour);
/// Two chevrons pointing right: speed.
void chevronsGlyph(cairo_t* cr, double cx, double cy, double s, const Rgba& colour);
void coinGlyph(cairo_t* cr, double cx, double cy, double s);
void diamondGlyph(cairo_t* cr, double cx, double cy, double s);
void lockGlyph(cairo_t* cr, double cx, double cy, double s);
void gearGlyph(cairo_t* cr, double cx, double cy, double s, const Rgba& colour);
void trophyGlyph(cairo_t* cr, double cx, double cy, double s);
void calendarGlyph(cairo_t* cr, double cx, double cy, double s);
void mapGlyph(cairo_t* cr, double cx, double cy, double s);
void videoGlyph(cairo_t* cr, double cx, double cy, double s, const Rgba& colour);
void clockGlyph(cairo_t* cr, double cx, double cy, double s);
void giftGlyph(cairo_t* cr, double cx, double cy, double s);
void boltGlyph(cairo_t* cr, double cx, double cy, double s, const Rgba& colour);
void musicGlyph(cairo_t* cr, double cx, double cy, double s, const Rgba& colour);
void speakerGlyph(cairo_t* cr, double cx, double cy, double s, const Rgba& colour);
/// A five-pointed star; lit is gold, unlit is a dark socket.
void starGlyph(cairo_t* cr, double cx, double cy, double s, bool lit);

/// A round glossy badge: the base every skill and prop icon sits on.
void badge(cairo_t* cr, double cx, double cy, double r, const Rgba& colour);

} // namespace artgen
