#pragma once
// The picture families of the game. Each draws its pictures and sheets into the output.

#include "tools/artgen/Output.h"

namespace artgen {

/// Counts the game's tables agree on.
constexpr int kMapCount = 11;     // scene ids 0 .. 10
constexpr int kVehicleCount = 10; // vehicle ids 0 .. 9
constexpr int kBossCount = 7;     // boss kinds 0 .. 6
constexpr int kBallTiers = 8;     // ball pictures per map, by remaining life

void drawBalls(Output& out);
void drawBosses(Output& out);
void drawVehicles(Output& out);
void drawEffects(Output& out);
void drawMaps(Output& out);
void drawSkills(Output& out);
void drawUiKit(Output& out);

/// Every family in a fixed order, so the files and the contact sheet come out the same each run.
bool generateAll(Output& out);

/// Frees the font and surface caches that drawing text fills, so a leak checker sees none.
/// Call once drawing is over; drawing afterwards rebuilds them.
void releaseSharedCaches();

} // namespace artgen
