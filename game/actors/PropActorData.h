#pragma once
#include "engine/base/Geometry.h"

/// The kinds of prop, as `GamePlayLayer::propHandle` takes them.
namespace PropType {
constexpr int kIce = 1;
constexpr int kBomb = 2;
constexpr int kMad = 3;
constexpr int kExtraLife = 4;
constexpr int kCoinDouble = 5;
} // namespace PropType

/// The making record of a falling prop of the endless mode.
class PropActorData
{
public:
    engine::Vec2 position;   ///< start point, design units
    engine::Vec2 impulse;    ///< push when it starts to fall, design units (÷ 32 for the body)
    int type = 0;            ///< a PropType: the value for `propHandle`
};
