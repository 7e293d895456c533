#pragma once

/// The boss skills in force that the buff layer shows. The number is also the buff layer's boss
/// indicator type, which picks its picture and caption.
enum BossBuffType {
    BossBuffProtect = 0,   ///< shield: every boss ignores hits while it is active
    BossBuffMove = 1,      ///< dash
    BossBuffSmall = 2,     ///< shrink
    BossBuffSatellite = 3, ///< satellites
    BossBuffBig = 4,       ///< the vehicle is enlarged while it is active
    BossBuffSlow = 5,      ///< the vehicle is slowed; removing it gives the vehicle full speed
};
