#pragma once
#include "engine/base/Geometry.h"

/// The making record of a falling prop of the endless mode.
class PropActorData
{
public:
    engine::Vec2 position;   ///< start point, design units
    engine::Vec2 impulse;    ///< push when it starts to fall, design units (÷ 32 for the body)
    int type = 0;            ///< 1 ice, 2 bomb, 3 mad, 4 extra life: the value for `propHandle`
};
