#include "tools/artgen/Art.h"
namespace artgen {
void drawSkills(Output&) {}
void drawMaps(Output&) {}
void drawUiKit(Output&) {}
}
