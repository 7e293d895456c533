#include "tools/artgen/Art.h"
namespace artgen {
void drawBosses(Output&) {}
void drawVehicles(Output&) {}
void drawEffects(Output&) {}
void drawSkills(Output&) {}
void drawMaps(Output&) {}
void drawUiKit(Output&) {}
}
