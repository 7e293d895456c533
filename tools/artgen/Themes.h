#pragma once
// The look of each map: one table read by the backgrounds, the map pictures and the balls.

#include "tools/artgen/Canvas.h"

namespace artgen {

/// How a map's balls are decorated on top of their glossy body.
enum class BallPattern { Ring, Waves, Bubbles, Leaves, Cracks, Facets, Swirl, Neon, Bands, Spots, Stars };

struct MapTheme
{
    const char* name;
    Rgba skyTop, skyBottom;       // the top picture's gradient
    Rgba farHills, nearHills;     // silhouettes behind the floor
    Rgba groundTop, groundBottom; // the floor strip of the bottom picture
    Rgba accent;                  // sun, moon, lights
    double ballHue;               // hue of the weakest ball; stronger balls walk the hue wheel
    double ballHueStep;
    BallPattern pattern;
    bool night; // stars in the sky instead of clouds
};

const MapTheme& mapTheme(int mapId);

} // namespace artgen
