#pragma once
#include "engine/base/Geometry.h"

/// The making record of a coin: where it bursts out, where its first flight goes, and its worth.
class CoinActorData
{
public:
    engine::Vec2 position;   ///< start point, design units
    engine::Vec2 offset;     ///< the first flight goes to position + offset
    int coins = 0;           ///< worth, added to the run's coins when the coin is made
};
