#include "tools/artgen/Art.h"
namespace artgen {
void drawEffects(Output&) {}
void drawSkills(Output&) {}
void drawMaps(Output&) {}
void drawUiKit(Output&) {}
}
