/*
 * Defines drawSkills and drawUiKit with empty bodies, so neither queues a picture.
 */
#include "tools/artgen/Art.h"
namespace artgen {
void drawSkills(Output&) {}
void drawUiKit(Output&) {}
}
