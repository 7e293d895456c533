/*
 * Hands out the look of a map by its id from one constant table, so painters that ask for the same
 * map get the same colours and ball hues.
 */
#include "tools/artgen/Themes.h"

#include "tools/artgen/Art.h"

namespace artgen {

const MapTheme& mapTheme(int mapId)
{
    // Rows stand in map-id order and fill MapTheme by position, so a field added in the middle
    // needs its value at the same place in each row. The table is built on the first call and
    // lives until the program ends, so callers may keep the reference. Were kMapCount above the 11
    // rows, the remaining entries would have a null name.
    static const MapTheme themes[kMapCount] = {
        {"Meadow", hex(0x5ec8ff), hex(0xc9f1ff), hex(0x8fd16a), hex(0x5bb043), hex(0x6fcf4a), hex(0x3d8a2a),
         hex(0xfff1a0), 200, 20, BallPattern::Ring, false},
        {"Desert", hex(0xffb25e), hex(0xffe6b0), hex(0xe8a45a), hex(0xd08840), hex(0xf0c878), hex(0xb07a3a),
         hex(0xfff6d0), 20, 18, BallPattern::Waves, false},
        {"Ocean", hex(0x2a7fd4), hex(0x9fe3ff), hex(0x2f9bc0), hex(0x1d7aa0), hex(0xf2dca0), hex(0xc9a860),
         hex(0xffffff), 180, 22, BallPattern::Bubbles, false},
        {"Forest", hex(0x3d9a6a), hex(0xb9e8b0), hex(0x2f7a4a), hex(0x1f5c36), hex(0x5a9a3a), hex(0x33602a),
         hex(0xf8ffd0), 90, 24, BallPattern::Leaves, false},
        {"Volcano", hex(0x3a1620), hex(0xd9542c), hex(0x5a2a2a), hex(0x2e1414), hex(0x4a3030), hex(0x201010),
         hex(0xffa040), 330, 12, BallPattern::Cracks, true},
        {"Glacier", hex(0x7fb8f0), hex(0xeaf6ff), hex(0xcfe6fa), hex(0xa8cdf0), hex(0xf4fbff), hex(0xb8d4ea),
         hex(0xffffff), 190, 16, BallPattern::Facets, false},
        {"Candy", hex(0xff8ad0), hex(0xffe0f4), hex(0xffb0dc), hex(0xf08ac0), hex(0xfff0a8), hex(0xe0a0c0),
         hex(0xfff8ff), 300, 26, BallPattern::Swirl, false},
        {"Night City", hex(0x0c1030), hex(0x3a2a6a), hex(0x1a1a3a), hex(0x12122a), hex(0x3a3a50),
         hex(0x1c1c28), hex(0xf4f0c0), 260, 30, BallPattern::Neon, true},
        {"Space", hex(0x05051a), hex(0x2a1450), hex(0x4a3a70), hex(0x2a2448), hex(0x8a8aa0), hex(0x4a4a60),
         hex(0xc0e0ff), 220, 34, BallPattern::Bands, true},
        {"Swamp", hex(0x4a6a4a), hex(0xb8c890), hex(0x3a5a3a), hex(0x27422a), hex(0x6a7a3a), hex(0x3a4620),
         hex(0xe8f0b0), 120, 20, BallPattern::Spots, false},
        {"Sunset Castle", hex(0x5a3a8a), hex(0xffa070), hex(0x7a4a7a), hex(0x4a2a50), hex(0xb08a6a),
         hex(0x6a4a3a), hex(0xffd080), 40, 28, BallPattern::Stars, false},
    };
    // An id of -1 or of kMapCount gets row 0, Meadow, instead of an index outside the array.
    if (mapId < 0 || mapId >= kMapCount)
        return themes[0];
    return themes[mapId];
}

} // namespace artgen
