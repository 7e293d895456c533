/*
 * Draws the art groups into one output and finishes it; the library caches may be released only
 * after drawing has ended.
 */
#include "tools/artgen/Art.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

namespace artgen {

bool generateAll(Output& out)
{
    drawBalls(out);
    drawBosses(out);
    drawVehicles(out);
    drawEffects(out);
    drawSkills(out);
    drawMaps(out);
    drawUiKit(out);
    return out.finish();
}

void releaseSharedCaches()
{
    cairo_debug_reset_static_data();
    FcFini();
}

} // namespace artgen
